// Fuzz target: the web page parameters as they come from outside, in a
// runner's SettingDone message or a project's "browserStream" value. Any
// bytes are read or refused, never a crash or a huge allocation; what is
// read stays within the bounds and reads back the same after writing.
#include "media/BrowserParams.h"

#include "OvFuzzQt.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    BrowserParams params = BrowserParams::empty();
    if (!BrowserParams::fromBytes(bytes, &params))
        return 0;
    OvFuzz::require(params.addresses.size() <= BrowserParams::maxAddresses);
    BrowserParams again = BrowserParams::empty();
    OvFuzz::require(BrowserParams::fromBytes(params.toBytes(), &again));
    OvFuzz::require(again == params && again.memoryKey == params.memoryKey && again.hidden == params.hidden
                    && again.secondEngine == params.secondEngine);
    return 0;
}
