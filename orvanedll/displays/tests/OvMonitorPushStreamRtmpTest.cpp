// An output's push stream on the real player core, received by ffmpeg
// listening as an RTMP server on 127.0.0.1: started while no server listens,
// the push fails; once the server listens, a cut on a stage refreshes the
// output senders, which starts it again, and the server receives the output's picture (the
// real-stage canvas its screen shows) at the stream's size.
#include "PushedCanvasScene.h"

#include "displays/OvDisplaysOutputSenders.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageOutputSenders.h"
#include "support/OvPlayerCoreLibrary.h"
#include "support/OvWaitUntil.h"

#include "safeobject/OvGuid.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>

using namespace MonitorTest;

namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr int kWaitMs = 30000;

// Red on the left half, blue on the right.
QImage halvesCard()
{
    QImage card(kWidth, kHeight, QImage::Format_RGB32);
    card.fill(Qt::red);
    QPainter(&card).fillRect(kWidth / 2, 0, kWidth / 2, kHeight, Qt::blue);
    return card;
}

quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

// Whether a socket listens on the port of 127.0.0.1, as the kernel lists
// them (a test connection would be taken as the server's one client).
bool listensOn(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QString wanted = QStringLiteral("0100007F:%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && QString::fromLatin1(fields.at(1)) == wanted && fields.at(3) == "0A")
            return true;
    }
    return false;
}

bool near(QRgb got, QRgb want)
{
    return std::abs(qRed(got) - qRed(want)) <= 40 && std::abs(qGreen(got) - qGreen(want)) <= 40
           && std::abs(qBlue(got) - qBlue(want)) <= 40;
}

} // namespace

TEST_F(MonitorManagerTest, AFailedPushStreamStartsAgainOnAStageCutAndAnRtmpServerReceivesTheOutput)
{
    InvokerHelper::initOnLoad();
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(error);
    PlayerLoader loader(player);
    PushedCanvasScene scene(player, kWidth, kHeight);
    OvMonitorPushStreamItem *push = manager()->pushStreamManager()->monitorPush();
    OvDisplaysOutputSenders senders(manager());
    OvStageOutputSenders::install(&senders);
    QProcess server;
    // The stream goes while its core's loader is installed, and no seam is
    // left on this test's objects.
    const auto cleanUp = qScopeGuard([&] {
        push->stopPush();
        push->waitUntilSettled();
        server.kill();
        server.waitForFinished(5000);
        OvStageOutputSenders::install(nullptr);
    });
    QString why;
    ASSERT_TRUE(scene.show(halvesCard(), OvTest::canvasRect(0, 0, kWidth, kHeight), &why)) << qPrintable(why);
    // The output is pictured from the screen over it, which shows the canvas.
    OvMonitorItem *output = scene.addPushedOutput(*this, kWidth, kHeight);

    const quint16 port = freePort();
    ASSERT_NE(port, 0);
    const QString url = QStringLiteral("rtmp://127.0.0.1:%1/live/cut").arg(port);
    st_PushStreamStru settings;
    settings.address = url;
    settings.monitor = output->safeId();
    settings.resolution = QStringLiteral("%1*%2").arg(kWidth).arg(kHeight);
    settings.videoRate = 2048;
    settings.enable = true;
    push->applySettings(settings);
    push->waitUntilSettled();
    EXPECT_EQ(push->state(), OvMonitorPushStreamItem::PushFailed) << "no server listens yet";

    // The server: one publisher, a frame a second in is kept as a picture.
    const QString shot = scene.filePath(QStringLiteral("received.png"));
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-analyzeduration", "1000000", "-listen", "1", "-i",
                                            url, "-vf", "select=gte(n\\,25)", "-frames:v", "1", "-update", "1", shot});
    ASSERT_TRUE(server.waitForStarted(10000));
    ASSERT_TRUE(OvTest::waitUntil([&] { return listensOn(port); }, kWaitMs)) << "ffmpeg does not listen";

    // A cut on a stage refreshes the output senders as it begins.
    OvStageItem cutStage(createGuid(), QStringLiteral("Cut"));
    int64_t now = 0;
    player->GetClockTime(&now);
    bool cutDone = false;
    cutStage.cut(1, 1, now, true, [&] { cutDone = true; });
    push->waitUntilSettled();
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return cutDone; }, kWaitMs));
    EXPECT_EQ(push->state(), OvMonitorPushStreamItem::PushStreaming);
    ASSERT_TRUE(server.waitForFinished(kWaitMs)) << "the server received no picture";
    EXPECT_EQ(server.exitCode(), 0);
    const QImage received(shot);
    ASSERT_EQ(received.size(), QSize(kWidth, kHeight)) << "see " << qPrintable(shot);
    EXPECT_TRUE(near(received.pixel(kWidth / 4, kHeight / 2), qRgb(255, 0, 0))) << std::hex << received.pixel(kWidth / 4, kHeight / 2);
    EXPECT_TRUE(near(received.pixel(3 * kWidth / 4, kHeight / 2), qRgb(0, 0, 255)))
        << std::hex << received.pixel(3 * kWidth / 4, kHeight / 2);
}
