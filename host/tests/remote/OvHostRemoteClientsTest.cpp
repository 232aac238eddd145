// A test host on 127.0.0.1 driven by remote-control clients written with
// python3-websockets: sign-in with an account of the users page and its
// preview stream, seizing, the ping watch, the frame limit and the back-off
// after failed sign-ins.
#include "RemoteClientScene.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kProduct = QStringLiteral("RemoteScene");

QString clientsScript()
{
    return OvTest::sourceDir() + QStringLiteral("/host/tests/remote/remote_clients.py");
}

using RemoteClientScene::results;

bool storeAccount(const QTemporaryDir &home, const QString &user, const QString &password)
{
    return RemoteClientScene::storeAccount(home, kProduct, user, password);
}

class HostRemoteClients : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(kPython))
            GTEST_SKIP() << "no /usr/bin/python3";
        ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
        QString why;
        QStringList settings = HostSceneRun::glPaintSettings(15);
        settings << QStringLiteral("CouldControlEnable=true") << QStringLiteral("OrvaneDeviceRole=1")
                 << QStringLiteral("RemoteControlPort=0") << QStringLiteral("EquipmentName=scene-pc");
        ASSERT_TRUE(HostSceneRun::storeHostSettings(home, kProduct, settings, &why)) << qPrintable(why);
        ASSERT_TRUE(storeAccount(home, QStringLiteral("operator"), QStringLiteral("s3cret")));
        host.setProcessEnvironment(HostSceneRun::hostEnvironment(display, home));
        host.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments{QStringLiteral("--product"), kProduct, QStringLiteral("--project"),
                              QStringLiteral("create=") + home.filePath(QStringLiteral("project/Remote"))};
        arguments << sceneArguments() << QStringLiteral("--quit-after") << QStringLiteral("240000");
        host.start(HostSceneRun::hostPath(), arguments);
        ASSERT_TRUE(host.waitForStarted(30000));
        port = RemoteClientScene::listeningPort(host, 180000);
        ASSERT_NE(port, 0) << qPrintable(RemoteClientScene::whyNotListening(host));
    }
    // What the host runs once its window is made, before the clients come.
    virtual QStringList sceneArguments() { return {}; }
    void TearDown() override { RemoteClientScene::stopHost(host); }
    // Starts one client scenario.
    void startClients(QProcess &clients, const QString &scenario, int holdSeconds = 0)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("REMOTE_THUMBNAIL"), home.filePath(QStringLiteral("thumbnail.png")));
        env.insert(QStringLiteral("REMOTE_START_FILE"), home.filePath(QStringLiteral("signed-in")));
        env.insert(QStringLiteral("REMOTE_MENU_FILE"), home.filePath(QStringLiteral("menu-mute")));
        env.insert(QStringLiteral("REMOTE_HOLD_SECONDS"), QString::number(holdSeconds));
        env.insert(QStringLiteral("REMOTE_PICTURES"), home.path());
        clients.setProcessEnvironment(env);
        clients.setProcessChannelMode(QProcess::MergedChannels);
        clients.start(kPython, {clientsScript(), QString::number(port), scenario, QStringLiteral("operator"),
                                QStringLiteral("s3cret")});
    }
    QMap<QString, QString> runClients(const QString &scenario, int ms = 60000)
    {
        QProcess clients;
        startClients(clients, scenario);
        clients.waitForFinished(ms);
        const QString out = QString::fromUtf8(clients.readAll());
        lastOutput = out;
        return results(out);
    }

    QTemporaryDir home;
    OvXvfbDisplay display;
    QProcess host;
    quint16 port = 0;
    QString lastOutput;
};

TEST_F(HostRemoteClients, ClientsSignInSeizeAndAreHeldToTheLimits)
{
    // An account of the users page signs in and gets a preview ffprobe reads.
    QProcess holder;
    startClients(holder, QStringLiteral("sign-in"), 30);
    QString out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains(QLatin1String("heartbeat.deviceid")) && clock.elapsed() < 60000 && holder.state() != QProcess::NotRunning) {
        holder.waitForReadyRead(500);
        out += QString::fromUtf8(holder.readAll());
    }
    QMap<QString, QString> signIn = results(out);
    ASSERT_EQ(signIn.value(QStringLiteral("signin.code")), QStringLiteral("1")) << qPrintable(out);
    EXPECT_EQ(signIn.value(QStringLiteral("signin.supportMode")), QStringLiteral("7"));
    EXPECT_EQ(signIn.value(QStringLiteral("heartbeat.indented")), QStringLiteral("True"));
    EXPECT_EQ(signIn.value(QStringLiteral("heartbeat.deviceid")), QStringLiteral("pad-1"));
    const QString playUrl = signIn.value(QStringLiteral("signin.playUrl"));
    ASSERT_TRUE(playUrl.startsWith(QLatin1String("tcp://127.0.0.1:"))) << qPrintable(playUrl);
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-rw_timeout"),
                                            QStringLiteral("15000000"), QStringLiteral("-show_entries"),
                                            QStringLiteral("stream=codec_name,width,height"), QStringLiteral("-of"),
                                            QStringLiteral("csv=p=0"), playUrl});
    probe.waitForFinished(40000);
    const QString streams = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    EXPECT_EQ(streams.section(QLatin1Char('\n'), 0, 0), QStringLiteral("h264,640,360")) << qPrintable(streams);
    holder.kill();
    holder.waitForFinished(5000);

    // The RTMP preview's stream name carries a token of its session.
    QMap<QString, QString> rtmp = runClients(QStringLiteral("rtmp"));
    const QRegularExpression pushed(QStringLiteral("^rtmp://[0-9.]+:1935/OrvaneY4/cloudControlPushStream_[0-9a-f]{32}$"));
    for (int session : {1, 2}) {
        EXPECT_EQ(rtmp.value(QStringLiteral("rtmp.%1.code").arg(session)), QStringLiteral("1")) << qPrintable(lastOutput);
        EXPECT_TRUE(pushed.match(rtmp.value(QStringLiteral("rtmp.%1.playUrl").arg(session))).hasMatch())
            << qPrintable(lastOutput);
    }
    EXPECT_NE(rtmp.value(QStringLiteral("rtmp.1.playUrl")), rtmp.value(QStringLiteral("rtmp.2.playUrl")));

    // A second client without seize is refused with error 2; with it the
    // first is told discode 3 and let go.
    QMap<QString, QString> seize = runClients(QStringLiteral("seize"));
    EXPECT_EQ(seize.value(QStringLiteral("first.code")), QStringLiteral("1")) << qPrintable(lastOutput);
    EXPECT_EQ(seize.value(QStringLiteral("second.code")), QStringLiteral("0"));
    EXPECT_EQ(seize.value(QStringLiteral("second.error")), QStringLiteral("2"));
    EXPECT_EQ(seize.value(QStringLiteral("second.deviceid")), QStringLiteral("pad-1"));
    EXPECT_EQ(seize.value(QStringLiteral("seize.code")), QStringLiteral("1"));
    EXPECT_EQ(seize.value(QStringLiteral("first.told")), QStringLiteral("OrvaneMsg_DisconnectWebSocket"));
    EXPECT_EQ(seize.value(QStringLiteral("first.discode")), QStringLiteral("3"));
    EXPECT_EQ(seize.value(QStringLiteral("first.newdevice")), QStringLiteral("pad-2"));
    EXPECT_EQ(seize.value(QStringLiteral("first.closed")), QStringLiteral("True"));

    // A client that answers no pings is dropped after five of them, at the
    // sixth tick (about 12 s).
    QMap<QString, QString> silent = runClients(QStringLiteral("no-pings"));
    EXPECT_EQ(silent.value(QStringLiteral("raw.handshake")), QStringLiteral("True")) << qPrintable(lastOutput);
    EXPECT_EQ(silent.value(QStringLiteral("raw.pings")), QStringLiteral("5"));
    const double droppedAfter = silent.value(QStringLiteral("raw.dropped_after")).toDouble();
    EXPECT_GT(droppedAfter, 10.0);
    EXPECT_LT(droppedAfter, 20.0);

    // A 2 MiB frame closes its connection.
    QMap<QString, QString> big = runClients(QStringLiteral("big-frame"));
    EXPECT_EQ(big.value(QStringLiteral("big.signin")), QStringLiteral("1")) << qPrintable(lastOutput);
    EXPECT_EQ(big.value(QStringLiteral("big.closed")), QStringLiteral("True")) << qPrintable(lastOutput);
    EXPECT_EQ(big.value(QStringLiteral("big.close_code")), QStringLiteral("1009"));

    // The sixth wrong password in a row waits for the back-off.
    QMap<QString, QString> backOff = runClients(QStringLiteral("back-off"));
    for (int attempt = 1; attempt <= 6; ++attempt)
        EXPECT_EQ(backOff.value(QStringLiteral("backoff.%1.error").arg(attempt)), QStringLiteral("1")) << qPrintable(lastOutput);
    const double fifth = backOff.value(QStringLiteral("backoff.5.seconds")).toDouble();
    const double sixth = backOff.value(QStringLiteral("backoff.6.seconds")).toDouble();
    EXPECT_GE(sixth, 0.95);
    EXPECT_GT(sixth, fifth + 0.5);
    // None of it took the host down.
    EXPECT_NE(host.state(), QProcess::NotRunning);
}

TEST_F(HostRemoteClients, ShowControlCommandsAnswerTheSignedInClient)
{
    QMap<QString, QString> show = runClients(QStringLiteral("show-control"));
    ASSERT_EQ(show.value(QStringLiteral("show.signin")), QStringLiteral("1")) << qPrintable(lastOutput);
    EXPECT_EQ(show.value(QStringLiteral("show.volume.set")), QStringLiteral("40"));
    EXPECT_EQ(show.value(QStringLiteral("show.volume.read")), QStringLiteral("40")) << "the posted command stored it";
    EXPECT_EQ(show.value(QStringLiteral("show.volume.clamped")), QStringLiteral("100"));
    EXPECT_EQ(show.value(QStringLiteral("show.black")), QStringLiteral("{\"blackscreen\":false,\"blackscreenSwitching\":false}"));
    // The black output switches on and off again through the facade.
    EXPECT_EQ(show.value(QStringLiteral("show.blackscreen.reply")), QStringLiteral("True"));
    EXPECT_EQ(show.value(QStringLiteral("show.black.after")), QStringLiteral("{\"blackscreen\":true,\"blackscreenSwitching\":false}"))
        << qPrintable(lastOutput);
    EXPECT_EQ(show.value(QStringLiteral("show.unblack.reply")), QStringLiteral("False"));
    EXPECT_EQ(show.value(QStringLiteral("show.unblack.after")), QStringLiteral("False"));
    // The real player core's adapter says its own size.
    const QStringList texture = show.value(QStringLiteral("show.texture")).split(QLatin1Char(','));
    ASSERT_EQ(texture.size(), 2) << qPrintable(lastOutput);
    EXPECT_GT(texture.at(0).toInt(), 100);
    EXPECT_GT(texture.at(1).toInt(), 100);
    EXPECT_EQ(show.value(QStringLiteral("show.schedule")), QStringLiteral("[]"));
    EXPECT_EQ(show.value(QStringLiteral("show.lottery")), QStringLiteral("-1"));
    EXPECT_EQ(show.value(QStringLiteral("show.invoke.code")), QStringLiteral("1"));
    // A pre-plan made from the stage, refused under the same name padded
    // with blanks, and opened on the output, whose mark names it.
    EXPECT_EQ(show.value(QStringLiteral("show.add.code")), QStringLiteral("1"));
    EXPECT_EQ(show.value(QStringLiteral("show.add.name")), QStringLiteral("Remote cue"));
    EXPECT_EQ(show.value(QStringLiteral("show.again.error")), QStringLiteral("1"));
    EXPECT_EQ(show.value(QStringLiteral("show.play.code")), QStringLiteral("1"));
    EXPECT_EQ(show.value(QStringLiteral("show.mark.set")), QStringLiteral("True"));
    EXPECT_EQ(show.value(QStringLiteral("show.mark.is_made")), QStringLiteral("True")) << qPrintable(lastOutput);
    EXPECT_EQ(show.value(QStringLiteral("show.usermode")), QStringLiteral("1"));
    EXPECT_EQ(show.value(QStringLiteral("show.project")), QStringLiteral("Remote")) << qPrintable(lastOutput);
    EXPECT_EQ(show.value(QStringLiteral("show.log.code")), QStringLiteral("1"));
    // The client's lines, without their control characters.
    QString logged;
    QDirIterator found(home.path(), {QStringLiteral("remoteClient.log")}, QDir::Files, QDirIterator::Subdirectories);
    if (found.hasNext()) {
        QFile log(found.next());
        if (log.open(QIODevice::ReadOnly))
            logged = QString::fromUtf8(log.readAll());
    }
    EXPECT_EQ(logged, QStringLiteral("first line\ntabhereforged\n\n"));
    EXPECT_NE(host.state(), QProcess::NotRunning);
}

TEST_F(HostRemoteClients, TheSignedInClientIsToldOfVolumeAndBlackScreen)
{
    QMap<QString, QString> notes = runClients(QStringLiteral("notifications"));
    ASSERT_EQ(notes.value(QStringLiteral("notes.signin")), QStringLiteral("1")) << qPrintable(lastOutput);
    EXPECT_EQ(notes.value(QStringLiteral("notes.volume")), QStringLiteral("{\"volume\":30}")) << qPrintable(lastOutput);
    EXPECT_EQ(notes.value(QStringLiteral("notes.volume.code")), QStringLiteral("1"));
    // The switch is announced as it starts and again once it is done.
    EXPECT_EQ(notes.value(QStringLiteral("notes.black.on")),
              QStringLiteral("{\"blackscreen\":true,\"blackscreenSwitching\":true}|"
                             "{\"blackscreen\":true,\"blackscreenSwitching\":false}"))
        << qPrintable(lastOutput);
    EXPECT_EQ(notes.value(QStringLiteral("notes.black.off")),
              QStringLiteral("{\"blackscreen\":false,\"blackscreenSwitching\":true}|"
                             "{\"blackscreen\":false,\"blackscreenSwitching\":false}"))
        << qPrintable(lastOutput);
    EXPECT_NE(host.state(), QProcess::NotRunning);
}

// The title bar's banner follows the signed-in client, and its button drops
// the client.
class HostRemoteBanner : public HostRemoteClients
{
protected:
    QStringList sceneArguments() override
    {
        return {QStringLiteral("--linkage"), QStringLiteral("banner-wait=pad-banner:120000"), QStringLiteral("--linkage"), QStringLiteral("banner-drop"),
                QStringLiteral("--central"), QStringLiteral("pause=2000"), QStringLiteral("--linkage"),
                QStringLiteral("banner"), QStringLiteral("--editor"), QStringLiteral("quit")};
    }
};

TEST_F(HostRemoteBanner, TheBannerNamesTheSignedInDeviceAndDropsIt)
{
    QMap<QString, QString> banner = runClients(QStringLiteral("banner"), 150000);
    EXPECT_EQ(banner.value(QStringLiteral("banner.signin")), QStringLiteral("1")) << qPrintable(lastOutput);
    EXPECT_EQ(banner.value(QStringLiteral("banner.dropped")), QStringLiteral("True")) << qPrintable(lastOutput);
    EXPECT_EQ(banner.value(QStringLiteral("banner.discode")), QStringLiteral("1"));
    EXPECT_EQ(banner.value(QStringLiteral("banner.closed")), QStringLiteral("True"));
    host.waitForFinished(60000);
    const QString out = QString::fromUtf8(host.readAll());
    EXPECT_EQ(HostSceneRun::answer(out, QStringLiteral("LINKAGE"), QStringLiteral("banner-wait")),
              QStringLiteral("visible=1 text=远程设备(id:pad-banner)接入"))
        << qPrintable(out.right(3000));
    // Dropped: hidden, still naming the last device.
    EXPECT_EQ(HostSceneRun::answer(out, QStringLiteral("LINKAGE"), QStringLiteral("banner")),
              QStringLiteral("visible=0 text=远程设备(id:pad-banner)接入"));
}

// A program shown on the current stage and a clip in the media library,
// for the canvas commands; the clip the client drops is muted from the
// window's canvas menu by a right click and a click on its audio entry.
class HostRemoteCanvas : public HostRemoteClients
{
protected:
    QStringList sceneArguments() override
    {
        // One flat grey, so that where the core draws it reads back to the
        // pixel on the black canvas.
        const QString clip = home.filePath(QStringLiteral("clip.mp4"));
        if (!MediaTest::makeMediaOnce(clip, {"-f", "lavfi", "-i", "color=c=0xc0c0c0:s=1920x1080:r=25:d=4", "-c:v",
                                             "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}))
            return {};
        const QString moved = home.filePath(QStringLiteral("menu-mute"));
        return {QStringLiteral("--editor"), QStringLiteral("program"), QStringLiteral("--editor"),
                QStringLiteral("library=") + clip, QStringLiteral("--editor"),
                QStringLiteral("readback=%1|%2|12000x9000").arg(moved, home.filePath(QStringLiteral("moved.png"))),
                QStringLiteral("--editor"), QStringLiteral("menumute=") + moved};
    }
};

// The PNG's codec and size as ffprobe reads them.
QString probedPicture(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                            QStringLiteral("stream=codec_name,width,height"), QStringLiteral("-of"),
                                            QStringLiteral("csv=p=0"), path});
    probe.waitForFinished(30000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

// The box of a picture's pixels brighter than half the grey of the clip.
QRect litBox(const QString &path)
{
    const QImage picture = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *row = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            if (row[x] > 96)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

TEST_F(HostRemoteCanvas, ALibraryClipIsDroppedMovedMutedAndRemovedByTheClient)
{
    QMap<QString, QString> canvas = runClients(QStringLiteral("canvas"), 120000);
    ASSERT_EQ(canvas.value(QStringLiteral("canvas.signin")), QStringLiteral("1")) << qPrintable(lastOutput);
    host.waitForReadyRead(2000);
    ASSERT_EQ(canvas.value(QStringLiteral("canvas.clip")), QStringLiteral("True"))
        << qPrintable(lastOutput) << qPrintable(QString::fromUtf8(host.readAll()).right(4000));
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.size")), QStringLiteral("49920x27904"));
    EXPECT_GT(canvas.value(QStringLiteral("canvas.view.width")).toInt(), 0);
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.drop.code")), QStringLiteral("1")) << qPrintable(lastOutput);
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.unknown.data")), QStringLiteral("{\"error\":0,\"msg\":\"未知错误\"}"));
    ASSERT_EQ(canvas.value(QStringLiteral("canvas.listed")), QStringLiteral("True")) << qPrintable(lastOutput);
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.media.name")), QStringLiteral("True"));
    // The move answers under its own name, is told to the client, and the
    // list shows the new corners.
    const QString expected = canvas.value(QStringLiteral("canvas.move.expected"));
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.move.name")), QStringLiteral("OrvaneMsg_filePositionChanged"));
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.move.told")), expected) << qPrintable(lastOutput);
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.move.listed")), expected);
    // The core draws it at the new corners: (1000, 2000) to (11000, 7625) on
    // the canvas, a tenth of that in the read-back.
    const QRect drawn = litBox(home.filePath(QStringLiteral("moved.png")));
    ASSERT_FALSE(drawn.isNull()) << "the moved clip is read back";
    const int corners[][2] = {{drawn.left(), 100}, {drawn.top(), 200}, {drawn.right() + 1, 1100}, {drawn.bottom() + 1, 763}};
    for (const auto &[read, wanted] : corners)
        EXPECT_NEAR(read, wanted, 1) << "drawn at " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x"
                                     << drawn.height();
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.mute.told")),
              QStringLiteral("OrvaneMsg_SetProgFileMute,OrvaneMsg_UpdateProgFileVolume")) << qPrintable(lastOutput);
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.mute.read")), QStringLiteral("True"));
    const QString hostOut = QString::fromUtf8(host.readAll());
    EXPECT_TRUE(hostOut.contains(QStringLiteral("picked=1 muted=1"))) << "muted from the canvas menu: "
                                                                      << qPrintable(hostOut.right(3000));
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.thumb.code")), QStringLiteral("0"));
    const QStringList picture = probedPicture(home.filePath(QStringLiteral("thumbnail.png"))).split(QLatin1Char(','));
    ASSERT_EQ(picture.size(), 3) << qPrintable(lastOutput);
    EXPECT_EQ(picture.at(0), QStringLiteral("png"));
    EXPECT_GT(picture.at(1).toInt(), 0);
    EXPECT_GT(picture.at(2).toInt(), 0);
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.delete.told")), QStringLiteral("True"));
    EXPECT_EQ(canvas.value(QStringLiteral("canvas.delete.listed")), QStringLiteral("False"));
    EXPECT_NE(host.state(), QProcess::NotRunning);
}

// A clip on the output stage, which the client saves as a pre-plan and
// plays, and the preview stream it watches.
class HostRemotePicture : public HostRemoteClients
{
protected:
    QStringList sceneArguments() override
    {
        const QString clip = home.filePath(QStringLiteral("bars.mp4"));
        if (!HostSceneRun::makeNumberedClip(clip, 20))
            return {};
        return {QStringLiteral("--editor"), QStringLiteral("outputs=1"), QStringLiteral("--editor"),
                QStringLiteral("clip=") + clip};
    }
};

// The mean grey level of a picture's top left quarter, -1 when it does not
// load.
double meanGreyOfTopLeft(const QString &path)
{
    QImage picture = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    if (picture.isNull())
        return -1;
    picture = picture.copy(0, 0, picture.width() / 2, picture.height() / 2);
    qint64 sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *row = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            sum += row[x];
    }
    return double(sum) / (qint64(picture.width()) * picture.height());
}

// The preview stream shows the editing canvas of the real stage: the played
// pre-plan's clip is there, read back by ffmpeg, and the black screen goes on
// and off around it.
TEST_F(HostRemotePicture, APlayedPrePlanShowsInThePreviewAndTheBlackScreenGoesOnAndOff)
{
    QMap<QString, QString> shown = runClients(QStringLiteral("show-picture"), 200000);
    ASSERT_EQ(shown.value(QStringLiteral("picture.signin")), QStringLiteral("1")) << qPrintable(lastOutput);
    ASSERT_EQ(shown.value(QStringLiteral("picture.placed")), QStringLiteral("True")) << "the host's clip plays";
    EXPECT_EQ(shown.value(QStringLiteral("picture.play.code")), QStringLiteral("1"));
    EXPECT_EQ(shown.value(QStringLiteral("picture.mark")), QStringLiteral("True")) << qPrintable(lastOutput);
    // What the output shows is the pre-plan's, not the clip it was made from.
    EXPECT_EQ(shown.value(QStringLiteral("picture.copy")), QStringLiteral("True")) << qPrintable(lastOutput);
    EXPECT_EQ(shown.value(QStringLiteral("picture.listed")), QStringLiteral("copy"));
    for (const char *step : {"played", "black", "shown"})
        ASSERT_EQ(shown.value(QStringLiteral("picture.%1.grabbed").arg(QLatin1String(step))), QStringLiteral("True"))
            << step << qPrintable(lastOutput);
    EXPECT_EQ(shown.value(QStringLiteral("picture.black.state")), QStringLiteral("True"));
    EXPECT_EQ(shown.value(QStringLiteral("picture.shown.state")), QStringLiteral("False"));
    // Kept beside the build to be looked at.
    const QString kept = OvTest::buildDir() + QStringLiteral("/remote-shots");
    QDir().mkpath(kept);
    for (const char *step : {"played", "black", "shown"}) {
        const QString name = QStringLiteral("%1.png").arg(QLatin1String(step));
        QFile::remove(kept + QLatin1Char('/') + name);
        QFile::copy(home.filePath(name), kept + QLatin1Char('/') + name);
    }
    // The numbered bars fill the output's frame at the canvas's top left;
    // an empty canvas there is black. The stream is read a few times, a
    // second apart: on a loaded machine the clip may reach it a little
    // later than the pre-plan's mark.
    double played = meanGreyOfTopLeft(home.filePath(QStringLiteral("played.png")));
    for (int later = 1; later < 5 && played <= 60.0; ++later) {
        const QString name = home.filePath(QStringLiteral("played-%1.png").arg(later));
        if (QFile::exists(name))
            played = std::max(played, meanGreyOfTopLeft(name));
    }
    std::printf("preview grey of the output's frame: %.1f\n", played);
    EXPECT_GT(played, 60.0) << "the pre-plan's clip shows in the preview";
}

// A folder of 50 pictures the library panel imports once a client has
// signed in.
class HostRemoteFolderImport : public HostRemoteClients
{
protected:
    QStringList sceneArguments() override
    {
        const QString folder = home.filePath(QStringLiteral("import50"));
        QDir().mkpath(folder);
        QImage picture(64, 36, QImage::Format_RGB32);
        for (int n = 0; n < 50; ++n) {
            picture.fill(QColor(n * 5, 100, 200 - n * 3));
            if (!picture.save(QStringLiteral("%1/import%2.png").arg(folder).arg(n, 2, 10, QLatin1Char('0'))))
                return {};
        }
        // The list view is the one whose folder import adds the files.
        return {QStringLiteral("--library"), QStringLiteral("view=list"), QStringLiteral("--library"),
                QStringLiteral("addfolderbykeys=%1|%2").arg(folder, home.filePath(QStringLiteral("signed-in")))};
    }
};

TEST_F(HostRemoteFolderImport, ImportingAFolderTellsTheClientAndTheTreeListsIt)
{
    QMap<QString, QString> imported = runClients(QStringLiteral("folder-import"), 150000);
    ASSERT_EQ(imported.value(QStringLiteral("import.signin")), QStringLiteral("1")) << qPrintable(lastOutput);
    host.waitForReadyRead(2000);
    EXPECT_GE(imported.value(QStringLiteral("import.told")).toInt(), 50)
        << qPrintable(lastOutput) << qPrintable(QString::fromUtf8(host.readAll()).right(3000));
    EXPECT_EQ(imported.value(QStringLiteral("import.listed")), QStringLiteral("50"));
    EXPECT_NE(host.state(), QProcess::NotRunning);
}

} // namespace
