// Preview streams: a client reads 640 x 360 H.264 at 15 fps over TCP.
#include "outputs/OvPCOutputStream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Its own namespace: the program compiles its files in batches, where kWidth and kHeight name other files' helpers too.
namespace PreviewStreamCases {

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 360;

QJsonObject probeVideo(const QString& url)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-of", "json", "-show_streams", url});
    probe.waitForFinished(30000);
    const QJsonArray streams = QJsonDocument::fromJson(probe.readAllStandardOutput()).object()["streams"].toArray();
    return streams.isEmpty() ? QJsonObject() : streams[0].toObject();
}
} // namespace

TEST(PreviewStream, WithoutStreamsNothingIsEncoded)
{
    OvPCOutputStream manager;
    ASSERT_EQ(manager.Init(kWidth, kHeight, 12), 0);
    std::vector<uint8_t> picture(kWidth * kHeight * 3, 128);
    EXPECT_EQ(manager.PushFrame(picture.data(), 0), 0);
    EXPECT_EQ(manager.GetOutputCount(), 0);
    manager.RemoveOutput("tcp://127.0.0.1:1?listen=1");  // unknown: nothing changes
    EXPECT_EQ(manager.GetOutputCount(), 0);
}

TEST(PreviewStream, AClientReads640x360H264At15FpsAndTheNextOneAfterIt)
{
    OvPCOutputStream manager;
    ASSERT_EQ(manager.Init(kWidth, kHeight, 12), 0);
    std::string url;
    ASSERT_EQ(manager.AddOutput("127.0.0.1", &url), 0);
    EXPECT_TRUE(QRegularExpression("^tcp://127\\.0\\.0\\.1:\\d+\\?listen=1$").match(QString::fromStdString(url)).hasMatch())
        << url;
    EXPECT_EQ(manager.GetOutputCount(), 1);
    const QString clientUrl = QString::fromStdString(url).remove("?listen=1");

    std::atomic<bool> stop{false};
    std::thread pusher([&] {
        std::vector<uint8_t> picture(kWidth * kHeight * 3);
        for (int64_t i = 0; !stop.load(); ++i) {
            std::fill(picture.begin(), picture.end(), static_cast<uint8_t>(i * 3));
            manager.PushFrame(picture.data(), i * 1000 / 15);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    for (int client = 0; client < 2; ++client) {
        SCOPED_TRACE(client);
        QJsonObject video;
        for (int attempt = 0; attempt < 20 && video.isEmpty(); ++attempt)
            video = probeVideo(clientUrl);
        EXPECT_EQ(video["codec_name"].toString(), "h264");
        EXPECT_EQ(video["width"].toInt(), kWidth);
        EXPECT_EQ(video["height"].toInt(), kHeight);
        EXPECT_EQ(video["r_frame_rate"].toString(), "15/1");
    }
    stop.store(true);
    pusher.join();
    manager.RemoveOutput(url);
    EXPECT_EQ(manager.GetOutputCount(), 0);
}

} // namespace PreviewStreamCases
