// Fuzzes the media-name grammar with arbitrary names: prefixes, NDI, DEVICE
// and DECKLINK parsing, the reader's open plan and the source kind.
#include "sources/MediaNameGrammar.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const MediaNamePrefix prefix = mediaNamePrefix(name);
    NdiName ndi;
    parseNdiName(name, &ndi);
    CaptureName capture;
    if (parseDeviceName(name, &capture) && capture.deviceString.size() > name.size() + 16)
        __builtin_trap();  // the rebuilt device string never grows beyond the name
    parseDecklinkName(name, &capture);
    const ReaderOpenPlan plan = readerOpenPlan(name, prefix);
    if (plan.timeoutSeconds <= 0)
        __builtin_trap();
    const int32_t kind = sourceKindOfName(name, static_cast<int64_t>(size));
    if (kind < 1 || kind > 4)
        __builtin_trap();
    urlScheme(name);
    return 0;
}
