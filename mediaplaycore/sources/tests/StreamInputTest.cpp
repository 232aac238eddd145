// Network inputs served by the test itself on 127.0.0.1: MPEG-TS over TCP and
// over UDP from a live ffmpeg sender, an HLS play list and a seekable file over
// HTTP, and a play list that points at a local file.
#include "MediaTestSupport.h"

#include "sources/FFPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
struct Played {
    int frames = 0;
    bool increasing = true;
    bool ended = false;
};

Played playToTheEnd(FFPlayer* player)
{
    MediaTest::QueueRecorder video(player->GetVideoQueue());
    MediaTest::QueueRecorder audio(player->GetAudioQueue());
    player->Play();
    Played played;
    played.ended = video.waitFor(MediaTest::hasEnd, 30000);
    int64_t last = -1;
    for (const MediaTest::Seen& s : video.seen()) {
        if (!s.frame)
            continue;
        ++played.frames;
        played.increasing = played.increasing && s.position > last;
        last = s.position;
    }
    return played;
}

// A UDP port on 127.0.0.1 that was free a moment ago.
int freeUdpPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}
} // namespace

TEST(StreamInput, MpegTsOverTcpIsALiveStream)
{
    QTemporaryDir dir;
    const QString ts = dir.filePath("stream.ts");
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=2", "-f", "lavfi",
                                      "-i", "sine=duration=2", "-c:v", "libx264", "-preset", "ultrafast", "-g", "25",
                                      "-c:a", "aac", "-f", "mpegts", ts}));
    MediaTest::LocalServer server(MediaTest::sendFileOnce(ts));
    ASSERT_GT(server.port(), 0);
    FFPlayer* player = new FFPlayer();
    const std::wstring url = QStringLiteral("tcp://127.0.0.1:%1").arg(server.port()).toStdWString();
    ASSERT_TRUE(player->Open(url.c_str()));
    EXPECT_EQ(player->GetSourceKind(), SOURCE_KIND_LIVE_STREAM);
    ASSERT_NE(player->GetAudioQueue(), nullptr);
    const Played played = playToTheEnd(player);
    EXPECT_TRUE(played.ended) << "the connection's end ends the input";
    EXPECT_GE(played.frames, 45);
    EXPECT_TRUE(played.increasing);
    player->Close();
    player->Release();
}

TEST(StreamInput, HlsPlayListOverHttpPlaysItsSegments)
{
    QTemporaryDir dir;
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=3", "-c:v",
                                      "libx264", "-preset", "ultrafast", "-g", "25", "-f", "hls", "-hls_time", "1",
                                      "-hls_playlist_type", "vod", "-hls_segment_filename",
                                      dir.filePath("seg%02d.ts"), dir.filePath("index.m3u8")}));
    MediaTest::LocalServer server(MediaTest::serveFolder(dir.path()));
    FFPlayer* player = new FFPlayer();
    const std::wstring url = QStringLiteral("http://127.0.0.1:%1/index.m3u8").arg(server.port()).toStdWString();
    ASSERT_TRUE(player->Open(url.c_str()));
    EXPECT_EQ(player->GetSourceKind(), SOURCE_KIND_NETWORK_FILE) << "a finished play list has a duration";
    EXPECT_NEAR(static_cast<double>(player->GetDuration()), 3000, 200);
    const Played played = playToTheEnd(player);
    EXPECT_TRUE(played.ended);
    EXPECT_GE(played.frames, 70);
    EXPECT_TRUE(played.increasing);
    player->Close();
    player->Release();
}

TEST(StreamInput, APlayListFromTheNetworkCannotReachLocalFiles)
{
    QTemporaryDir dir;
    const QString local = dir.filePath("local.ts");
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25:duration=1", "-c:v",
                                      "libx264", "-preset", "ultrafast", "-f", "mpegts", local}));
    QFile list(dir.filePath("evil.m3u8"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\nfile://" + local.toUtf8()
               + "\n#EXT-X-ENDLIST\n");
    list.close();
    MediaTest::LocalServer server(MediaTest::serveFolder(dir.path()));
    FFPlayer* player = new FFPlayer();
    const std::wstring url = QStringLiteral("http://127.0.0.1:%1/evil.m3u8").arg(server.port()).toStdWString();
    EXPECT_FALSE(player->Open(url.c_str()));
    player->Close();
    player->Release();
}

TEST(StreamInput, MpegTsOverUdpFromALiveSender)
{
    QTemporaryDir dir;
    const QString ts = dir.filePath("stream.ts");
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=2", "-c:v",
                                      "libx264", "-preset", "ultrafast", "-g", "25", "-f", "mpegts", ts}));
    const int port = freeUdpPort();
    ASSERT_GT(port, 0);
    // The sender repeats the file until it is stopped, so the player may join
    // whenever its socket is ready. Four times real time lets the probe of a
    // live MPEG-TS (five seconds of stream) finish well inside the open's
    // ten-second limit.
    QProcess sender;
    sender.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-loglevel", "error", "-readrate", "4", "-stream_loop", "-1", "-i", ts, "-c", "copy",
                  "-f", "mpegts",
                  QStringLiteral("udp://127.0.0.1:%1?pkt_size=1316").arg(port)});
    ASSERT_TRUE(sender.waitForStarted(10000));
    FFPlayer* player = new FFPlayer();
    const std::wstring url = QStringLiteral("udp://127.0.0.1:%1").arg(port).toStdWString();
    const bool opened = player->Open(url.c_str());
    EXPECT_TRUE(opened);
    if (opened) {
        EXPECT_EQ(player->GetSourceKind(), SOURCE_KIND_LIVE_STREAM);
        MediaTest::QueueRecorder video(player->GetVideoQueue());
        player->Play();
        auto enoughFrames = [](const std::vector<MediaTest::Seen>& seen) {
            return std::count_if(seen.begin(), seen.end(), [](const MediaTest::Seen& s) { return s.frame; }) >= 30;
        };
        EXPECT_TRUE(video.waitFor(enoughFrames, 30000));
        video.stop();
        int64_t last = -1;
        for (const MediaTest::Seen& s : video.seen()) {
            if (!s.frame)
                continue;
            EXPECT_GT(s.position, last);
            EXPECT_EQ(s.width, 160);
            last = s.position;
        }
    }
    player->Close();
    player->Release();
    sender.kill();
    sender.waitForFinished(10000);
}

TEST(StreamInput, FileOverHttpSeeksThroughRangeRequests)
{
    QTemporaryDir dir;
    // The index sits at the end of the file, so even opening needs a range request.
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(dir.filePath("clip.mp4"), 4));
    MediaTest::LocalServer server(MediaTest::serveFolder(dir.path()));
    FFPlayer* player = new FFPlayer();
    const std::wstring url = QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(server.port()).toStdWString();
    ASSERT_TRUE(player->Open(url.c_str()));
    EXPECT_EQ(player->GetSourceKind(), SOURCE_KIND_NETWORK_FILE);
    EXPECT_NEAR(static_cast<double>(player->GetDuration()), 4000, 100);
    MediaTest::QueueRecorder video(player->GetVideoQueue());
    MediaTest::QueueRecorder audio(player->GetAudioQueue());
    player->Pause();
    player->Seek(2010);
    player->Play();
    ASSERT_TRUE(video.waitFor(MediaTest::hasMarkerThenFrame, 30000));
    std::vector<MediaTest::Seen> seen = video.seen();
    size_t marker = 0;
    while (!seen[marker].control)
        ++marker;
    EXPECT_EQ(seen[marker].controlValue, CONTROL_SEEK);
    const auto firstFrame = std::find_if(seen.begin() + static_cast<long>(marker), seen.end(),
                                         [](const MediaTest::Seen& s) { return s.frame; });
    EXPECT_EQ(firstFrame->position, 2000) << "the picture that covers the target comes first";
    // The recorders poll the player's queues until they stop: before the player goes.
    video.stop();
    audio.stop();
    player->Close();
    player->Release();

    FFPlayer* missing = new FFPlayer();
    const std::wstring absent = QStringLiteral("http://127.0.0.1:%1/absent.mp4").arg(server.port()).toStdWString();
    EXPECT_FALSE(missing->Open(absent.c_str())) << "a 404 answer fails the open";
    missing->Close();
    missing->Release();
}
