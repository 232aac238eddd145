#pragma once
// How a media name reaches FFmpeg, decided in this one place for every opener
// (the reader, media information, snapshots through the ffmpeg program, the
// stand-alone player). Names come from peers, remote control and play lists,
// so no name may choose a protocol that reads other resources: a local name
// is always a file, opened by its absolute path through the "file" protocol
// alone and never parsed for a prefix; a network name gets only the protocols
// its kind needs; "concat", "subfile", "data", "pipe", "fd" and file URLs are
// reachable from no name, nor is the concat demuxer, whose lists would open
// other local files.
#include <string>

struct AVDictionary;

enum class MediaRouteKind { Local, Network, Capture, Refused };

// Capture names ("NDI:", "DEVICE:", "DECKLINK:") are devices only where the
// opener plays devices; elsewhere such a name is a relative file name.
enum class MediaNameUse { File, FileOrCapture };

struct MediaOpenRoute {
    MediaRouteKind kind = MediaRouteKind::Refused;
    std::string url;                // what FFmpeg is handed
    std::string localPath;          // Local: the absolute path
    std::string protocolWhitelist;  // the protocols the input may use; set for every kind
    std::string formatWhitelist;    // Local: the demuxers it may be read by; empty: any
    std::string reason;             // Refused: why, for the log
};

// Text only: the file system is not asked. A relative name is taken against
// workingFolder (the process's current folder in the overload without it).
MediaOpenRoute routeMediaName(const std::string& utf8Name, MediaNameUse use, const std::string& workingFolder);
MediaOpenRoute routeMediaName(const std::string& utf8Name, MediaNameUse use);

// The route of a name to be opened now: a local name must be a regular file;
// a folder, FIFO, socket or device node, a missing file or a symbolic-link
// loop is refused at once (opening a FIFO would block without end).
MediaOpenRoute routeMediaForOpen(const std::string& utf8Name, MediaNameUse use);

// The protocols of a network scheme (lower case); empty when the scheme is
// not one that names a network input.
std::string networkProtocolWhitelist(const std::string& lowerScheme);

// Puts the route's whitelist and the stream bound (MediaOpenBounds) into
// FFmpeg's open options.
void applyMediaRoute(const MediaOpenRoute& route, AVDictionary** options);

// The local path of a "file:" URL that a route made; empty for other URLs.
std::string localPathOfRouteUrl(const std::string& url);
