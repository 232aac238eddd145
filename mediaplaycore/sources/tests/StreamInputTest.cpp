// Network inputs served by the test itself on 127.0.0.1: MPEG-TS over TCP and
// an HLS play list over HTTP, and a play list that points at a local file.
#include "MediaTestSupport.h"

#include "sources/FFPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
