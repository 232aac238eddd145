#include "sources/MediaOpenRoute.h"

#include "sources/MediaNameGrammar.h"
#include "sources/MediaOpenBounds.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {
// Protocols allowed behind each network scheme: what the input needs to
// reach its data (play-list segments, keys, transports), nothing local.
struct NetworkScheme {
    const char* scheme;
    const char* whitelist;
};
constexpr NetworkScheme kNetworkSchemes[] = {
    {"http", "http,https,tls,tcp,crypto,httpproxy"},
    {"https", "http,https,tls,tcp,crypto,httpproxy"},
    {"rtsp", "rtsp,rtsps,rtp,srtp,udp,tcp,tls"},
    {"rtsps", "rtsp,rtsps,rtp,srtp,udp,tcp,tls"},
    {"rtmp", "rtmp,rtmps,tcp,tls"},
    {"rtmps", "rtmp,rtmps,tcp,tls"},
    {"rtp", "rtp,srtp,udp"},
    {"srtp", "rtp,srtp,udp"},
    {"udp", "udp"},
    {"tcp", "tcp"},
    {"srt", "srt"},
    {"ftp", "ftp,tcp"},
    {"mmsh", "mmsh,http,tcp"},
    {"mmst", "mmst,tcp"},
};

// Capture inputs are FFmpeg devices that open no protocol at all.
constexpr const char* kCaptureWhitelist = "none";

MediaOpenRoute refused(const std::string& reason)
{
    MediaOpenRoute route;
    route.reason = reason;
    return route;
}

// "<scheme>://" at the very start, scheme made of URL scheme characters.
bool splitUrl(const std::string& name, std::string* scheme, std::string* rest)
{
    const size_t separator = name.find("://");
    if (separator == std::string::npos || separator == 0)
        return false;
    const std::string head = name.substr(0, separator);
    const bool valid = std::all_of(head.begin(), head.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    if (!valid)
        return false;
    *scheme = asciiLower(head);
    *rest = name.substr(separator);
    return true;
}

bool isCaptureName(const std::string& name)
{
    return mediaNamePrefix(name) != MediaNamePrefix::Other;
}

// Every demuxer that reads the file it is given: not the concat demuxer,
// whose lists name other files, nor the inputs that open devices or network
// sessions by themselves (the picture demuxer stays: it reads named pictures).
const std::string& localFormatWhitelist()
{
    static const std::string list = [] {
        std::string names;
        void* state = nullptr;
        while (const AVInputFormat* format = av_demuxer_iterate(&state)) {
            const bool reachesOut = (format->flags & AVFMT_NOFILE) && std::strcmp(format->name, "image2") != 0;
            if (reachesOut || std::strcmp(format->name, "concat") == 0)
                continue;
            names += (names.empty() ? "" : ",") + std::string(format->name);
        }
        return names;
    }();
    return list;
}

std::string currentFolder()
{
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}
} // namespace

std::string networkProtocolWhitelist(const std::string& lowerScheme)
{
    for (const NetworkScheme& network : kNetworkSchemes)
        if (lowerScheme == network.scheme)
            return network.whitelist;
    return {};
}

MediaOpenRoute routeMediaName(const std::string& utf8Name, MediaNameUse use, const std::string& workingFolder)
{
    if (utf8Name.empty())
        return refused("the name is empty");
    if (utf8Name.find('\0') != std::string::npos)
        return refused("the name holds a NUL character");

    MediaOpenRoute route;
    std::string scheme, rest;
    if (utf8Name[0] != '/' && splitUrl(utf8Name, &scheme, &rest)) {
        route.protocolWhitelist = networkProtocolWhitelist(scheme);
        if (route.protocolWhitelist.empty())
            return refused("\"" + scheme + "\" is not a network protocol a media name may use");
        route.kind = MediaRouteKind::Network;
        // FFmpeg looks protocols up by their lower-case names.
        route.url = scheme + rest;
        return route;
    }
    if (use == MediaNameUse::FileOrCapture && isCaptureName(utf8Name)) {
        route.kind = MediaRouteKind::Capture;
        route.url = utf8Name;
        route.protocolWhitelist = kCaptureWhitelist;
        return route;
    }
    if (utf8Name[0] == '/') {
        route.localPath = utf8Name;
    } else {
        if (workingFolder.empty() || workingFolder[0] != '/')
            return refused("the current folder is not known");
        route.localPath = workingFolder + (workingFolder.back() == '/' ? "" : "/") + utf8Name;
    }
    route.kind = MediaRouteKind::Local;
    route.url = "file:" + route.localPath;
    route.protocolWhitelist = "file";
    route.formatWhitelist = localFormatWhitelist();
    return route;
}

MediaOpenRoute routeMediaName(const std::string& utf8Name, MediaNameUse use)
{
    return routeMediaName(utf8Name, use, currentFolder());
}

MediaOpenRoute routeMediaForOpen(const std::string& utf8Name, MediaNameUse use)
{
    MediaOpenRoute route = routeMediaName(utf8Name, use);
    if (route.kind != MediaRouteKind::Local)
        return route;
    struct stat status{};
    if (stat(route.localPath.c_str(), &status) != 0)
        return refused(route.localPath + ": " + std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return refused(route.localPath + " is a folder, not a media file");
    if (!S_ISREG(status.st_mode))
        return refused(route.localPath + " is not a regular file (a FIFO, socket or device)");
    return route;
}

void applyMediaRoute(const MediaOpenRoute& route, AVDictionary** options)
{
    av_dict_set(options, "protocol_whitelist", route.protocolWhitelist.c_str(), 0);
    if (!route.formatWhitelist.empty())
        av_dict_set(options, "format_whitelist", route.formatWhitelist.c_str(), 0);
    av_dict_set_int(options, "max_streams", kMaxMediaStreams, 0);
}

std::string localPathOfRouteUrl(const std::string& url)
{
    return url.rfind("file:/", 0) == 0 ? url.substr(5) : std::string();
}
