// MPEG-TS over TCP: the output listens on 127.0.0.1 and a real client reads
// the stream; after the client leaves, the next one gets a fresh stream.
#include "OutputTestSupport.h"

#include "sources/MediaUtils.h"

#include <thread>

namespace {
// ffprobe against the URL until it reads a stream (the output listens a
// little after its start and again after each client).
QJsonObject probeUntilServed(const QString& url)
{
    QJsonObject probed;
    OutputFixture::waitUntil(
        [&] {
            probed = OutputFixture::probe(url);
            return !probed["streams"].toArray().isEmpty();
        },
        30000);
    return probed;
}
} // namespace

class OutputTcpStreamTest : public OutputFixture {};

TEST_F(OutputTcpStreamTest, ServesMpegTsToOneClientAfterAnother)
{
    const int32_t port = findFreeTcpPort();
    ASSERT_GT(port, 0);
    const QString url = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
    makeOutput(url.toStdWString(), 320, 240, 30.0);
    ASSERT_EQ(output->Start(), S_OK);
    {
        // The render thread's role: it alone draws into the renderer.
        PicturePump pump([this](int64_t t) { pushPicture(t, 0xff336699u); });
        const QJsonObject probed = probeUntilServed(url);
        EXPECT_EQ(probed["streams"].toArray().size(), 1);
        const QJsonObject video = streamOfType(probed, "video");
        EXPECT_EQ(video["codec_name"].toString(), "h264");
        EXPECT_EQ(video["width"].toInt(), 320);
        EXPECT_EQ(video["height"].toInt(), 240);
        // The next client, a player, decodes pictures from a fresh stream.
        EXPECT_TRUE(waitUntil(
            [&] {
                QProcess mpv;
                mpv.start("mpv", {"--no-config", "--really-quiet", "--vo=null", "--ao=null", "--frames=10", url});
                return mpv.waitForFinished(20000) && mpv.exitStatus() == QProcess::NormalExit && mpv.exitCode() == 0;
            },
            30000));
    }
    EXPECT_EQ(output->Stop(), S_OK);
}
