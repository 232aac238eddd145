// The one decision of how a media name is opened: what each kind of name
// becomes, which protocols it may use (checked against FFmpeg's own reading
// of the URL), and what the file system must hold for a local name.
#include "sources/MediaOpenRoute.h"

extern "C" {
#include <libavformat/avio.h>
}

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const std::string kFolder = "/work/media";
const std::string kHttp = "http,https,tls,tcp,crypto,httpproxy";

bool inList(const std::string& item, const std::string& list)
{
    return QString::fromStdString(list).split(',').contains(QString::fromStdString(item));
}
} // namespace

TEST(MediaOpenRoute, EachNameTakesItsKindsRoute)
{
    struct Case {
        std::string name;
        MediaNameUse use;
        MediaRouteKind kind;
        std::string url;
        std::string whitelist;
    };
    const auto local = MediaRouteKind::Local;
    const auto file = MediaNameUse::File;
    const auto device = MediaNameUse::FileOrCapture;
    const Case cases[] = {
        {"/media/clip.mp4", file, local, "file:/media/clip.mp4", "file"},
        {"clip.mp4", file, local, "file:/work/media/clip.mp4", "file"},
        {"../up.mp4", file, local, "file:/work/media/../up.mp4", "file"},
        // Protocol tricks are plain (relative) file names.
        {"concat:/a/header.pgm|/a/secret", file, local, "file:/work/media/concat:/a/header.pgm|/a/secret", "file"},
        {"concat:file:///a/h.pgm|file:///a/s", file, local, "file:/work/media/concat:file:///a/h.pgm|file:///a/s",
         "file"},
        {"subfile,,start,0,end,0,,:/etc/passwd", file, local, "file:/work/media/subfile,,start,0,end,0,,:/etc/passwd",
         "file"},
        {"file:/etc/passwd", file, local, "file:/work/media/file:/etc/passwd", "file"},
        {"pipe:0", file, local, "file:/work/media/pipe:0", "file"},
        {"fd:3", file, local, "file:/work/media/fd:3", "file"},
        {"data:,abc", file, local, "file:/work/media/data:,abc", "file"},
        {"cache:http://host/a.mp4", file, local, "file:/work/media/cache:http://host/a.mp4", "file"},
        {"/srv/a://b.mp4", file, local, "file:/srv/a://b.mp4", "file"},
        // Network names keep only their kind's protocols; schemes are read without case.
        {"rtsp://cam/live", device, MediaRouteKind::Network, "rtsp://cam/live", "rtsp,rtsps,rtp,srtp,udp,tcp,tls"},
        {"RTSP://cam/live", device, MediaRouteKind::Network, "rtsp://cam/live", "rtsp,rtsps,rtp,srtp,udp,tcp,tls"},
        {"rtmp://server/app/key", file, MediaRouteKind::Network, "rtmp://server/app/key", "rtmp,rtmps,tcp,tls"},
        {"tcp://127.0.0.1:9000", file, MediaRouteKind::Network, "tcp://127.0.0.1:9000", "tcp"},
        {"udp://239.0.0.1:1234", file, MediaRouteKind::Network, "udp://239.0.0.1:1234", "udp"},
        {"HTTPS://cdn/Live.m3u8", file, MediaRouteKind::Network, "https://cdn/Live.m3u8", kHttp},
        {"srt://host:9000", file, MediaRouteKind::Network, "srt://host:9000", "srt"},
        // Capture names are devices only where the opener plays devices.
        {"NDI:CAM (A)", device, MediaRouteKind::Capture, "NDI:CAM (A)", "none"},
        {"DEVICE:video=Cam,video_size=640x480", device, MediaRouteKind::Capture,
         "DEVICE:video=Cam,video_size=640x480", "none"},
        {"NDI:CAM (A)", file, local, "file:/work/media/NDI:CAM (A)", "file"},
        // What no name may reach.
        {"file:///etc/passwd", file, MediaRouteKind::Refused, "", ""},
        {"FILE:///etc/passwd", device, MediaRouteKind::Refused, "", ""},
        {"concat://a|b", file, MediaRouteKind::Refused, "", ""},
        {"subfile://x", file, MediaRouteKind::Refused, "", ""},
        {"crypto+file:///etc/passwd", file, MediaRouteKind::Refused, "", ""},
        {"hls+http://host/a.m3u8", file, MediaRouteKind::Refused, "", ""},
        {"data://x", file, MediaRouteKind::Refused, "", ""},
        {"gopher://host/", file, MediaRouteKind::Refused, "", ""},
        {"", file, MediaRouteKind::Refused, "", ""},
        {std::string("/a\0/etc/passwd", 15), file, MediaRouteKind::Refused, "", ""},
    };
    for (const Case& c : cases) {
        const MediaOpenRoute route = routeMediaName(c.name, c.use, kFolder);
        EXPECT_EQ(route.kind, c.kind) << c.name;
        EXPECT_EQ(route.url, c.url) << c.name;
        EXPECT_EQ(route.protocolWhitelist, c.whitelist) << c.name;
        if (route.kind == MediaRouteKind::Refused) {
            EXPECT_FALSE(route.reason.empty()) << c.name;
        }
        if (route.kind == MediaRouteKind::Local) {
            EXPECT_EQ(route.url, "file:" + route.localPath) << c.name;
            EXPECT_EQ(localPathOfRouteUrl(route.url), route.localPath) << c.name;
            EXPECT_FALSE(inList("concat", route.formatWhitelist)) << c.name;
            EXPECT_TRUE(inList("mov", route.formatWhitelist)) << c.name;
        } else {
            EXPECT_TRUE(route.formatWhitelist.empty()) << c.name;
        }
    }
}

TEST(MediaOpenRoute, FfmpegReadsEveryRoutedUrlAsTheProtocolTheRouteAllows)
{
    for (const char* name : {"/media/clip.mp4", "concat:/a|/b", "subfile,,start,0,end,0,,:/etc/passwd",
                             "file:/etc/passwd", "pipe:0", "fd:3", "data:,x", "C:/clip.mp4", "rtsp://cam/live",
                             "HTTP://host/a.mp4", "rtmp://host/app", "udp://127.0.0.1:5000"}) {
        const MediaOpenRoute route = routeMediaName(name, MediaNameUse::File, kFolder);
        const char* protocol = avio_find_protocol_name(route.url.c_str());
        if (!protocol) {
            // RTSP is a demuxer of its own that opens its transports under the whitelist.
            EXPECT_EQ(route.url.rfind("rtsp://", 0), 0u) << name;
            continue;
        }
        EXPECT_TRUE(inList(protocol, route.protocolWhitelist)) << name << " reads as " << protocol;
        if (route.kind == MediaRouteKind::Local) {
            EXPECT_STREQ(protocol, "file") << name;
        }
    }
}

TEST(MediaOpenRoute, ALocalNameOpensOnlyWhenItIsARegularFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    QFile regular(dir.filePath("clip.mp4"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    ASSERT_EQ(mkfifo((root + "/fifo.mp4").c_str(), 0600), 0);
    ASSERT_EQ(symlink((root + "/loop.mp4").c_str(), (root + "/loop.mp4").c_str()), 0);
    ASSERT_EQ(symlink((root + "/clip.mp4").c_str(), (root + "/link.mp4").c_str()), 0);
    const int unixSocket = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = root + "/socket.mp4";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(unixSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct Case {
        std::string name;
        MediaRouteKind kind;
    };
    const Case cases[] = {
        {root + "/clip.mp4", MediaRouteKind::Local},     {root + "/link.mp4", MediaRouteKind::Local},
        {root + "/fifo.mp4", MediaRouteKind::Refused},   {root + "/socket.mp4", MediaRouteKind::Refused},
        {root, MediaRouteKind::Refused},                 {root + "/loop.mp4", MediaRouteKind::Refused},
        {root + "/missing.mp4", MediaRouteKind::Refused}, {"/dev/null", MediaRouteKind::Refused},
        {"rtsp://127.0.0.1:1/live", MediaRouteKind::Network},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routeMediaForOpen(c.name, MediaNameUse::File).kind, c.kind) << c.name;

    // A relative name is taken against the current folder.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const MediaOpenRoute relative = routeMediaForOpen("clip.mp4", MediaNameUse::File);
    QDir::setCurrent(before);
    EXPECT_EQ(relative.kind, MediaRouteKind::Local);
    EXPECT_EQ(relative.localPath, QDir(dir.path()).canonicalPath().toStdString() + "/clip.mp4");
    close(unixSocket);
}
