// A test host on 127.0.0.1 linked to the stand-in cloud platform
// (tests/support/cloudplatform, python3-websockets) and to nginx with the
// RTMP module: the login and status report once the project opens, the
// footer's text, the push of the output that ffprobe reads back, DropFile
// of a generated clip that then plays on the project's own output program
// and is seen in the output's picture and in the push, its repeat, and a
// path outside the allowed folders.
#include "../HostSceneRun.h"
#include "CloudStandIn.h"

#include "support/OvNginxRtmpServer.h"

#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace HostCloudPlatformTests {

const QString kProduct = QStringLiteral("CloudScene");

QJsonObject dropFile(const QString &uuid, const QString &path, int x = 0)
{
    const QJsonObject entry{{QStringLiteral("playType"), QStringLiteral("orvane_field")},
                            {QStringLiteral("media_unc"), path},
                            {QStringLiteral("x"), x},
                            {QStringLiteral("y"), 0},
                            {QStringLiteral("width"), 1920},
                            {QStringLiteral("height"), 1080},
                            {QStringLiteral("play_mode"), 1},
                            {QStringLiteral("end_mode"), 3},
                            {QStringLiteral("device_id"), 11},
                            {QStringLiteral("token"), QStringLiteral("secret-token")}};
    return {{QStringLiteral("type"), QStringLiteral("orvane_playlist")},
            {QStringLiteral("orvane_server_id"), 7},
            {QStringLiteral("uuid"), uuid},
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("device_command_info"), QJsonArray{entry}}}}};
}

QJsonObject pushStart(const QString &uuid, const QString &host)
{
    const QJsonObject canvas{{QStringLiteral("signal_source"), QStringLiteral("canvas")},
                             {QStringLiteral("host"), host},
                             {QStringLiteral("app_name"), QStringLiteral("live")},
                             {QStringLiteral("stream_name"), QStringLiteral("cloud")}};
    return {{QStringLiteral("type"), QStringLiteral("orvane_rtmp_push_start")},
            {QStringLiteral("orvane_server_id"), 7},
            {QStringLiteral("uuid"), uuid},
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("rtmp_push_info"), QJsonObject{{QStringLiteral("canvas"), canvas}}}}}};
}

// A files answer without the files' GUIDs.
QString withoutGuids(const QString &files)
{
    return QString(files).remove(QRegularExpression(QStringLiteral("\\|\\{[0-9a-f-]+\\}")));
}

QJsonArray entriesOf(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("params")).toObject().value(QStringLiteral("device_command_info")).toArray();
}

class HostCloudPlatform : public ::testing::Test
{
protected:
    // One frame of the push as a viewer reads it from the server.
    QImage pushedFrame(const QString &stream, const QString &name)
    {
        const QString path = home.filePath(name);
        QProcess grab;
        grab.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-rw_timeout"),
                                              QStringLiteral("15000000"), QStringLiteral("-i"), stream, QStringLiteral("-frames:v"),
                                              QStringLiteral("1"), QStringLiteral("-y"), path});
        grab.waitForFinished(40000);
        return QImage(path);
    }

    void SetUp() override
    {
        if (!QFileInfo::exists(CloudStandIn::python()))
            GTEST_SKIP() << "no /usr/bin/python3";
        ASSERT_TRUE(nginx.start()) << "nginx with the RTMP module did not start";
        ASSERT_TRUE(platform.start()) << qPrintable(platform.out);
        ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
        const QString media = home.filePath(QStringLiteral("media"));
        QDir().mkpath(media);
        clip = media + QStringLiteral("/clip.mp4");
        second = media + QStringLiteral("/second.mp4");
        third = media + QStringLiteral("/third.mp4");
        // Colour bars, so that the output's picture shows whether the clip is
        // drawn (their yellow) or left black. Two minutes long, so that no
        // file reaches its end while the scene runs: the steps from the
        // replacement to the added file (a shot, then a frame of the push,
        // which waits for the push's key frame) take about ten seconds, and a
        // file at its end loops and is told looping, then seeking, for a
        // moment instead of playing.
        ASSERT_TRUE(MediaTest::makeMediaOnce(clip, {"-f", "lavfi", "-i", "testsrc=s=320x180:r=30:d=120", "-c:v", "libx264",
                                                    "-preset", "ultrafast", "-pix_fmt", "yuv420p"}));
        ASSERT_TRUE(QFile::copy(clip, second));
        ASSERT_TRUE(QFile::copy(clip, third));
        // The output runs at the push's 30 frames a second.
        QStringList settings = HostSceneRun::glPaintSettings(30);
        settings << QStringLiteral("CloudPlatformAddress=127.0.0.1:%1").arg(platform.port)
                 << QStringLiteral("CloudPlatformMediaRoots=") + media << QStringLiteral("EnableCloudPlatformLog=true");
        QString why;
        ASSERT_TRUE(HostSceneRun::storeHostSettings(home, kProduct, settings, &why)) << qPrintable(why);
        host.prefix = QStringLiteral("CLOUD");
        host.start(HostSceneRun::hostEnvironment(display, home),
                   {QStringLiteral("--product"), kProduct, QStringLiteral("--project"),
                    QStringLiteral("create=") + home.filePath(QStringLiteral("project/Cloud")), QStringLiteral("--cloud"),
                    QStringLiteral("waitstate=3:120000"), QStringLiteral("--cloud"), QStringLiteral("output"),
                    QStringLiteral("--cloud"), QStringLiteral("waitplaying=clip.mp4:180000"), QStringLiteral("--cloud"),
                    QStringLiteral("wait=1500"), QStringLiteral("--cloud"), QStringLiteral("shot=") + shot(), QStringLiteral("--cloud"),
                    QStringLiteral("waitplaying=second.mp4:180000"), QStringLiteral("--cloud"),
                    QStringLiteral("wait=1500"), QStringLiteral("--cloud"), QStringLiteral("shot=") + home.filePath(QStringLiteral("replaced.png")), QStringLiteral("--cloud"),
                    QStringLiteral("waitfiles=2:180000"), QStringLiteral("--cloud"), QStringLiteral("waitfiles=1:180000"),
                    QStringLiteral("--cloud"), QStringLiteral("wait=240000"), QStringLiteral("--quit-after"), QStringLiteral("300000")});
        ASSERT_TRUE(host.process.waitForStarted(30000));
    }

    QString shot() const { return home.filePath(QStringLiteral("output.png")); }

    OvTest::NginxRtmpServer nginx;
    CloudStandIn platform;
    QTemporaryDir home;
    OvXvfbDisplay display;
    HostSceneRun::LiveHost host;
    QString clip;
    QString second;
    QString third;
};

TEST_F(HostCloudPlatform, ThePlatformPlacesAClipOnTheOutputAndStartsAPushOnlyToAllowedPlaces)
{
    // The project opens: the link logs in with its serial, the platform's
    // login is answered by a report, and the footer shows the link.
    const QString linked = host.answer(QStringLiteral("waitstate"));
    ASSERT_TRUE(linked.startsWith(QLatin1String("state=3 online=1"))) << qPrintable(linked) << qPrintable(host.out);
    EXPECT_TRUE(linked.endsWith(QStringLiteral("footer=云平台已连接"))) << qPrintable(linked);
    ASSERT_TRUE(platform.waitFor([this] { return !platform.framesOf(QStringLiteral("orvane_status")).isEmpty(); }, 30000))
        << qPrintable(platform.out);
    const QUrlQuery query(QUrl(QStringLiteral("ws://h") + platform.line(QStringLiteral("CONNECT"))));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("from")), QStringLiteral("orvane"));
    const QJsonObject params =
        QJsonDocument::fromJson(query.queryItemValue(QStringLiteral("params"), QUrl::FullyDecoded).toUtf8()).object();
    EXPECT_EQ(params.value(QStringLiteral("name")).toString().size(), 16) << qPrintable(platform.line(QStringLiteral("CONNECT")));
    EXPECT_EQ(platform.framesOf(QStringLiteral("orvane_status")).first().value(QStringLiteral("orvane_server_id")), 7);
    ASSERT_EQ(host.answer(QStringLiteral("output")), QStringLiteral("current")) << qPrintable(host.out);

    // The push of the output goes to the platform's own host and ffprobe
    // reads it there; it carries the output's picture from now on.
    const QString server = QStringLiteral("rtmp://127.0.0.1:%1").arg(nginx.port());
    const QJsonObject started = platform.ask(pushStart(QStringLiteral("push-1"), server));
    EXPECT_EQ(started.value(QStringLiteral("state")), 1) << qPrintable(platform.out);
    QString streams;
    for (int attempt = 0; attempt < 6 && !streams.startsWith(QLatin1String("h264,720,480")); ++attempt) {
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-rw_timeout"),
                                                QStringLiteral("15000000"), QStringLiteral("-show_entries"),
                                                QStringLiteral("stream=codec_name,width,height,r_frame_rate"),
                                                QStringLiteral("-of"), QStringLiteral("csv=p=0"), server + QStringLiteral("/live/cloud")});
        probe.waitForFinished(40000);
        streams = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    }
    EXPECT_EQ(streams.section(QLatin1Char('\n'), 0, 0), QStringLiteral("h264,720,480,30/1")) << qPrintable(streams);

    // A clip under the allowed folder is added, placed and played.
    const QJsonObject placed = platform.ask(dropFile(QStringLiteral("drop-1"), clip));
    ASSERT_EQ(entriesOf(placed).size(), 1) << qPrintable(platform.out);
    EXPECT_EQ(entriesOf(placed).at(0).toObject().value(QStringLiteral("state")), 7);
    EXPECT_EQ(entriesOf(placed).at(0).toObject().value(QStringLiteral("end_mode")), 2);
    // It took the entry's play settings after it was made: the default play
    // mode (0) and end mode 3 - 1.
    const QString playing = withoutGuids(host.answer(QStringLiteral("waitplaying")));
    EXPECT_EQ(playing, clip + QStringLiteral("|9|0,0,1920,1080|0,1,2")) << qPrintable(host.out);

    // The output's canvas, as the core composes it, shows the clip's bars
    // over the whole rectangle (a tenth of it is the yellow bar), and so
    // does the push of the output, where the editor's view shows the
    // rectangle at about 290 x 160 (drawn at the size of a picture not yet
    // read, the bars stood in its corner, or it was left black).
    ASSERT_EQ(host.answer(QStringLiteral("shot")), shot()) << qPrintable(host.out);
    const QImage picture(shot());
    ASSERT_FALSE(picture.isNull());
    const QImage pushed = pushedFrame(server + QStringLiteral("/live/cloud"), QStringLiteral("pushed.png"));
    ASSERT_FALSE(pushed.isNull());
    std::printf("yellow pixels: %d of the output's %d, %d of the push's %d\n", HostSceneRun::yellowPixels(picture),
                picture.width() * picture.height(), HostSceneRun::yellowPixels(pushed), pushed.width() * pushed.height());
    EXPECT_GT(HostSceneRun::yellowPixels(picture), picture.width() * picture.height() / 12) << "the clip fills its rectangle";
    EXPECT_GT(HostSceneRun::yellowPixels(pushed), 3000) << "the push shows the clip";

    // The same uuid again: the same reply, nothing placed anew.
    const QJsonObject again = platform.ask(dropFile(QStringLiteral("drop-1"), clip));
    EXPECT_EQ(again, placed);
    const QJsonObject devices = platform.ask({{QStringLiteral("type"), QStringLiteral("orvane_get_devices")},
                                              {QStringLiteral("uuid"), QStringLiteral("devices-1")},
                                              {QStringLiteral("data"), QJsonObject{{QStringLiteral("command_source"), QStringLiteral("scene")}}}});
    EXPECT_EQ(devices.value(QStringLiteral("params")).toObject().value(QStringLiteral("devices")).toArray().size(), 1)
        << qPrintable(platform.out);
    // The report of a new login shows it playing.
    platform.process.write("login\n");
    const int reports = platform.framesOf(QStringLiteral("orvane_status")).size();
    platform.waitFor([&] { return platform.framesOf(QStringLiteral("orvane_status")).size() > reports; }, 30000);
    const QJsonArray reported = platform.framesOf(QStringLiteral("orvane_status"))
                                    .last().value(QStringLiteral("params")).toObject().value(QStringLiteral("devices")).toArray();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.at(0).toObject().value(QStringLiteral("state")), 7);

    // Other media at the same rectangle replaces the file; one unit off it
    // is added beside it (other media again: files of one media in one
    // program follow each other's settings), and removing at that
    // rectangle takes it away.
    const QJsonObject replaced = platform.ask(dropFile(QStringLiteral("drop-3"), second));
    EXPECT_EQ(entriesOf(replaced).at(0).toObject().value(QStringLiteral("state")), 7);
    // The replacing file plays at once, in the state the old one had.
    EXPECT_TRUE(host.answer(QStringLiteral("waitplaying"), 1).startsWith(second + QStringLiteral("|9|0,0,1920,1080|")))
        << qPrintable(host.out);
    // The new file is drawn too, at the old one's full opacity (it was held
    // out of sight for the fade of the work mode's cut, and stayed so).
    ASSERT_EQ(host.answer(QStringLiteral("shot"), 1), home.filePath(QStringLiteral("replaced.png"))) << qPrintable(host.out);
    const QImage replacedPicture(home.filePath(QStringLiteral("replaced.png")));
    const QImage replacedPushed = pushedFrame(server + QStringLiteral("/live/cloud"), QStringLiteral("replaced-pushed.png"));
    std::printf("yellow pixels once replaced: %d of the output's, %d of the push's\n",
                HostSceneRun::yellowPixels(replacedPicture), HostSceneRun::yellowPixels(replacedPushed));
    EXPECT_GT(HostSceneRun::yellowPixels(replacedPicture), picture.width() * picture.height() / 12);
    EXPECT_GT(HostSceneRun::yellowPixels(replacedPushed), 3000);
    platform.ask(dropFile(QStringLiteral("drop-4"), third, 1));
    const QString two = withoutGuids(host.answer(QStringLiteral("waitfiles")));
    EXPECT_EQ(two.split(QLatin1Char(';')).size(), 2) << qPrintable(two);
    EXPECT_TRUE(two.contains(QStringLiteral("third.mp4|")) && two.contains(QStringLiteral("|1,0,1920,1080|0,1,2")))
        << qPrintable(two);
    EXPECT_TRUE(two.contains(second + QStringLiteral("|9|0,0,1920,1080|"))) << qPrintable(two);
    const QJsonObject removed = platform.ask(
        {{QStringLiteral("type"), QStringLiteral("orvane_delete_playlist")},
         {QStringLiteral("uuid"), QStringLiteral("delete-1")},
         {QStringLiteral("data"),
          QJsonObject{{QStringLiteral("device_command_info"),
                       QJsonArray{QJsonObject{{QStringLiteral("x"), 1}, {QStringLiteral("y"), 0}, {QStringLiteral("width"), 1920},
                                              {QStringLiteral("height"), 1080}, {QStringLiteral("device_id"), 11}}}}}}});
    ASSERT_EQ(entriesOf(removed).size(), 1) << qPrintable(platform.out);
    EXPECT_EQ(entriesOf(removed).at(0).toObject().value(QStringLiteral("state")), 3);
    EXPECT_TRUE(withoutGuids(host.answer(QStringLiteral("waitfiles"), 1)).startsWith(second + QStringLiteral("|9|0,0,1920,1080|")))
        << qPrintable(host.out);

    // A path outside the allowed folders is refused in its entry.
    const QJsonObject refused = platform.ask(dropFile(QStringLiteral("drop-2"), home.filePath(QStringLiteral("project"))));
    ASSERT_EQ(entriesOf(refused).size(), 1);
    EXPECT_EQ(entriesOf(refused).at(0).toObject().value(QStringLiteral("state")), 0);

    // A push host off the list is refused; the stop is answered.
    const QJsonObject elsewhere = platform.ask(pushStart(QStringLiteral("push-2"), QStringLiteral("rtmp://203.0.113.7")));
    EXPECT_EQ(elsewhere.value(QStringLiteral("state")), 0);
    const QJsonObject stopped = platform.ask({{QStringLiteral("type"), QStringLiteral("orvane_rtmp_push_stop")},
                                              {QStringLiteral("uuid"), QStringLiteral("stop-1")},
                                              {QStringLiteral("data"), QJsonObject{{QStringLiteral("x"), 1}}}});
    EXPECT_EQ(stopped.value(QStringLiteral("state")), 1);

    // The cloud log has the messages, without the token.
    QDirIterator logs(home.path(), {QStringLiteral("cloudPlatformLog.txt")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(logs.hasNext());
    QFile log(logs.next());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    EXPECT_TRUE(logged.contains("orvane_playlist"));
    EXPECT_TRUE(logged.contains("drop-1"));
    EXPECT_FALSE(logged.contains("secret-token"));
}

} // namespace HostCloudPlatformTests
