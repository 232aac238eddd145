// The output's push on the real player core to nginx's RTMP module on
// 127.0.0.1, read back with ffprobe: the stream is H.264 in FLV at the
// push's size; the core's reports of a server that went and came back reach
// the push through the player binding (reconnecting, then reconnected); a
// local file address never reaches the core, so no file appears; and a
// project closing while the push connects to a server that never answers
// ends with the push idle.
#include "PushedCanvasScene.h"

#include "shell/OvShellMessageIds.h"
#include "stage/OvVideoPlayerBinding.h"
#include "support/OvNginxRtmpServer.h"
#include "support/OvPlayerCoreLibrary.h"
#include "support/OvWaitUntil.h"

#include "interfaces/IVideoPlayerEx.h"

#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>

using namespace MonitorTest;

namespace NginxPushTest {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWaitMs = 40000;

// Hands the core's stream reports to the player binding, as the program's
// own binding gets them.
class StreamReports : public IVideoPlayerCallback
{
public:
    explicit StreamReports(OvVideoPlayerBinding *binding) : m_binding(binding) {}
    void OnRenderObjectNotify(IOrvaneRenderItem *, int32_t, int64_t, void *) override {}
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT *event) override
    {
        if (event && event->kind == STATUS_KIND_STREAM_OUTPUT)
            m_binding->OnPlayStatusEvent(event);
    }
    void OnFileImageRequest(IOrvaneFile *, void *, void *) override {}
    void OnLog(int32_t, const wchar_t *) override {}

private:
    OvVideoPlayerBinding *m_binding;
};

// What ffprobe reads of the stream: "codec_name=h264", "width=…", … lines.
QStringList probed(const QString &url)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-rw_timeout", "15000000", "-show_entries",
                                            "stream=codec_name,width,height:format=format_name", "-of",
                                            "default=noprint_wrappers=1", url});
    if (!probe.waitForFinished(kWaitMs))
        probe.kill();
    return QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(MonitorManagerTest, TheOutputsPushReachesNginxAsH264InFlvAndFollowsTheServer)
{
    if (!OvTest::NginxRtmpServer::available())
        GTEST_SKIP() << "no nginx RTMP module";
    InvokerHelper::initOnLoad();
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(error);
    PlayerLoader loader(player);
    IVideoPlayerEx *extended = nullptr;
    ASSERT_EQ(player->QueryInterface(IID_IVideoPlayerEx, reinterpret_cast<void **>(&extended)), S_OK);
    OvVideoPlayerBinding binding(nullptr);
    StreamReports reports(&binding);
    ASSERT_EQ(extended->SetCallback(&reports), S_OK);

    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    PushedCanvasScene scene(player, kWidth, kHeight);
    OvMonitorPushStreamItem *push = manager()->pushStreamManager()->findMonitorPushItem();
    OvTest::NginxRtmpServer server;
    const auto cleanUp = qScopeGuard([&] {
        push->stopPush();
        push->waitUntilSettled();
        extended->SetCallback(nullptr);
        extended->Release();
    });
    QString why;
    ASSERT_TRUE(scene.show(picture, OvTest::canvasRect(0, 0, kWidth, kHeight), &why)) << qPrintable(why);
    OvMonitorItem *output = scene.addPushedOutput(*this, kWidth, kHeight);
    ASSERT_TRUE(server.start());

    st_PushStreamStru settings;
    settings.address = server.url(QStringLiteral("t"));
    settings.monitor = output->safeId();
    settings.resolution = QStringLiteral("1280*720");
    settings.videoRate = 2048;
    settings.enable = true;
    push->applySettings(settings);
    push->waitUntilSettled();
    ASSERT_EQ(push->state(), OvMonitorPushStreamItem::PushStreaming);
    const QStringList read = probed(settings.address);
    for (const char *line : {"codec_name=h264", "width=1280", "height=720", "format_name=flv"})
        EXPECT_TRUE(read.contains(QLatin1String(line))) << line << " in " << read.join(' ').toStdString();

    // The server goes: the core retries, and the push says it reconnects.
    server.stop();
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return push->state() == OvMonitorPushStreamItem::PushReconnecting; }, kWaitMs))
        << int(push->state());
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return push->state() == OvMonitorPushStreamItem::PushReconnected; }, kWaitMs))
        << int(push->state());
    EXPECT_TRUE(push->isRunning());

    // A local file is no push address: no output is made and no file appears.
    const QString file = scene.filePath(QStringLiteral("pushed.flv"));
    settings.address = QUrl::fromLocalFile(file).toString();
    push->applySettings(settings);
    push->waitUntilSettled();
    EXPECT_EQ(push->state(), OvMonitorPushStreamItem::PushSetupFailed);
    EXPECT_EQ(push->output(), nullptr);
    EXPECT_FALSE(QFile::exists(file));

    // A server that takes the connection and never answers: the project
    // closes all the same, the push stopped.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    settings.address = QStringLiteral("rtmp://127.0.0.1:%1/live/t").arg(silent.serverPort());
    push->applySettings(settings);
    EXPECT_EQ(push->state(), OvMonitorPushStreamItem::PushStarting);
    OvMsgEngine::instance()->sendMessage(OvShellMsg::ProjectClosing, std::any(), false);
    EXPECT_EQ(push->state(), OvMonitorPushStreamItem::PushIdle) << "stopped before the close goes on";
    EXPECT_EQ(push->output(), nullptr);
}

} // namespace NginxPushTest
