// Fuzzes the media-name grammar with arbitrary names: prefixes, NDI, DEVICE
// and DECKLINK parsing, the reader's open plan and the source kind; and the
// naming decision of every opener, which must never let a name that is not
// a network address reach FFmpeg as anything but a local file.
#include "sources/MediaNameGrammar.h"
#include "sources/MediaOpenRoute.h"

extern "C" {
#include <libavformat/avio.h>
}

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {
bool listed(const std::string& item, const std::string& list)
{
    return ("," + list + ",").find("," + item + ",") != std::string::npos;
}

void checkRoute(const std::string& name, MediaNameUse use)
{
    const std::string folder = "/fuzz/work";
    const MediaOpenRoute route = routeMediaName(name, use, folder);
    if (route.kind != MediaRouteKind::Refused && route.protocolWhitelist.empty())
        __builtin_trap();  // every opened name carries a whitelist
    for (const char* never : {"concat", "concatf", "subfile", "data", "pipe", "fd", "cache", "async"})
        if (listed(never, route.protocolWhitelist))
            __builtin_trap();
    switch (route.kind) {
    case MediaRouteKind::Local: {
        // A local name is a file by its absolute path, and FFmpeg reads it so.
        const std::string expected = name[0] == '/' ? name : folder + "/" + name;
        if (route.localPath != expected || route.url != "file:" + expected || route.protocolWhitelist != "file"
            || listed("concat", route.formatWhitelist))
            __builtin_trap();
        const char* protocol = avio_find_protocol_name(route.url.c_str());
        if (!protocol || std::strcmp(protocol, "file") != 0)
            __builtin_trap();
        break;
    }
    case MediaRouteKind::Network: {
        if (name[0] == '/' || name.find("://") == std::string::npos || listed("file", route.protocolWhitelist))
            __builtin_trap();
        const char* protocol = avio_find_protocol_name(route.url.c_str());
        if (protocol && !listed(protocol, route.protocolWhitelist))
            __builtin_trap();
        break;
    }
    case MediaRouteKind::Capture:
        if (use != MediaNameUse::FileOrCapture || route.protocolWhitelist != "none")
            __builtin_trap();
        break;
    case MediaRouteKind::Refused:
        if (route.reason.empty())
            __builtin_trap();
        break;
    }
}
} // namespace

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
    checkRoute(name, MediaNameUse::File);
    checkRoute(name, MediaNameUse::FileOrCapture);
    return 0;
}
