// The media creation pages on the operator's path: the test host on its own
// Xvfb display with the real player core, the library's add entries run
// from the panel and their pages filled in with xdotool. "网络地址" takes
// "  rtmp://127.0.0.1:<port>/live/s  " (blanks and all) of a stream ffmpeg
// pushes to nginx's RTMP module, and an http address of a clip that
// python3's http.server serves: each adds an item that plays, the core
// reporting the stream's size. "添加Spout输入" lists a sender this test
// process publishes through platform/spout, and the item it adds receives
// the sender's frames. "采集卡设备" runs on a machine with /dev/video*
// only (else the answer says why). The NDI page is shot as it opens; the
// shots stay in the build's creation-shots folder for a person to look at.
#include "HostSceneRun.h"

#include "support/OvNginxRtmpServer.h"

#include "spout/OvSpoutFrameHeader.h"
#include "spout/OvSpoutSender.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <unistd.h>

namespace HostMediaCreationScene {

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

QString shotsFolder()
{
    const QString shots = OvTest::buildDir() + QStringLiteral("/creation-shots/");
    QDir().mkpath(shots);
    return shots;
}

QString libraryAnswer(const QString &out, const char *command, int nth = 0)
{
    return HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QString::fromLatin1(command), nth);
}

// A sender of one colour, publishing a frame every 40 ms until it goes.
struct SolidSender
{
    SolidSender(const std::string &name, uint32_t width, uint32_t height) : pixels(size_t(width) * height * 4)
    {
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = 40;       // blue
            pixels[i + 1] = 180;  // green
            pixels[i + 2] = 230;  // red
            pixels[i + 3] = 255;
        }
        created = sender.create(name, width, height);
        worker = std::thread([this, width, height] {
            while (!stop) {
                sender.send(pixels.data(), width, height, OvSpoutFrameHeader::kFormatBGRA, false);
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            }
        });
    }
    ~SolidSender()
    {
        stop = true;
        worker.join();
    }
    OvSpoutSender sender;
    std::vector<uint8_t> pixels;
    std::atomic<bool> stop{false};
    std::thread worker;
    bool created = false;
};

struct SceneRun
{
    QString locale;
    int width;
    int height;
    const char *name;
};

} // namespace HostMediaCreationScene

TEST(HostMediaCreationScene, TheAddEntriesOfStreamsAndSpoutSendersAddItemsThatPlay)
{
    if (!OvXvfbDisplay::isAvailable() || HostMediaCreationScene::tool("xdotool").isEmpty() || HostMediaCreationScene::tool("python3").isEmpty()
        || !OvTest::NginxRtmpServer::available())
        GTEST_SKIP() << "no Xvfb, xdotool, python3 or nginx RTMP module";
    OvTest::NginxRtmpServer server;
    ASSERT_TRUE(server.start());
    QProcess pusher;
    pusher.start(HostMediaCreationScene::tool("ffmpeg"), {"-nostdin", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                                  "testsrc2=size=320x240:rate=25", "-c:v", "libx264", "-preset", "veryfast", "-g", "25",
                                  "-t", "600", "-f", "flv", server.url(QStringLiteral("s"))});
    ASSERT_TRUE(pusher.waitForStarted(10000));

    QTemporaryDir served;
    ASSERT_TRUE(MediaTest::makeMediaOnce(served.filePath(QStringLiteral("clip.mp4")),
                                         {"-f", "lavfi", "-i", "testsrc2=s=480x270:r=25:d=20", "-c:v", "libx264",
                                          "-pix_fmt", "yuv420p", "-movflags", "+faststart"}));
    const quint16 httpPort = OvTest::NginxRtmpServer::freePort();
    QProcess http;
    http.setWorkingDirectory(served.path());
    http.start(HostMediaCreationScene::tool("python3"), {"-m", "http.server", QString::number(httpPort), "--bind", "127.0.0.1"});
    ASSERT_TRUE(http.waitForStarted(10000));
    const std::string senderName = "Scene Sender " + std::to_string(getpid());
    HostMediaCreationScene::SolidSender spout(senderName, 160, 90);
    ASSERT_TRUE(spout.created);

    // One run keeps the scene short; the pages' shots in both languages and
    // at both screen sizes come from the panel's own shot test.
    const HostMediaCreationScene::SceneRun runs[] = {
        {QStringLiteral("zh_CN.UTF-8"), 1920, 1080, "zh-1920"},
    };
    const QString rtmp = server.url(QStringLiteral("s"));
    const QString httpAddress = QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(httpPort);
    for (const HostMediaCreationScene::SceneRun &run : runs) {
        SCOPED_TRACE(run.name);
        QTemporaryDir home;
        OvXvfbDisplay display;
        ASSERT_TRUE(display.start(run.width, run.height, 24)) << qPrintable(display.lastError());
        QString why;
        ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("CreationScene"),
                                                    HostSceneRun::glPaintSettings(10), &why))
            << qPrintable(why);
        QDir().mkpath(home.filePath(QStringLiteral("project")));
        const QString prefix = HostMediaCreationScene::shotsFolder() + QString::fromLatin1(run.name);
        const QStringList arguments{
            "--product", "CreationScene", "--project", "create=" + home.filePath(QStringLiteral("project/c.y4")),
            "--library", "creationtab=", "--library", "streamadd=" + prefix + "-stream.png|  " + rtmp + "  ",
            "--library", "streamadd=" + prefix + "-stream-http.png|" + httpAddress, "--library",
            "spoutadd=" + prefix + "-spout.png|" + QString::fromStdString(senderName) + "|"
                + home.filePath(QStringLiteral("spout.png")),
            "--library", "captureadd=" + prefix + "-capture.png", "--library",
            "creationshot=" + prefix + "-ndi.png|1379", "--editor", "quit", "--quit-after", "200000"};
        const QString out = HostSceneRun::runHost(display, home, arguments, run.locale);

        EXPECT_EQ(HostMediaCreationScene::libraryAnswer(out, "creationtab"), QStringLiteral("tab=1")) << qPrintable(out);
        EXPECT_EQ(HostMediaCreationScene::libraryAnswer(out, "streamadd", 0),
                  QStringLiteral("operated=1 typed=[  %1  ] path=[%1] added=1 playing=1 size=320x240").arg(rtmp))
            << "the address is trimmed before it is checked: " << qPrintable(out);
        EXPECT_EQ(HostMediaCreationScene::libraryAnswer(out, "streamadd", 1),
                  QStringLiteral("operated=1 typed=[%1] path=[%1] added=1 playing=1 size=480x270").arg(httpAddress))
            << qPrintable(out);
        EXPECT_EQ(HostMediaCreationScene::libraryAnswer(out, "spoutadd"),
                  QStringLiteral("operated=1 listed=1 added=1 name=Spout-1 sender=[%1] size=160x90 playing=1 "
                                 "colour=230,180,40")
                      .arg(QString::fromStdString(senderName)))
            << qPrintable(out);
        const QString capture = HostMediaCreationScene::libraryAnswer(out, "captureadd");
        if (capture.startsWith(QLatin1String("skipped="))) {
            std::cout << "capture device entry not run: " << capture.toStdString() << "\n";
        } else {
            EXPECT_TRUE(capture.startsWith(QLatin1String("operated=1 ")) && capture.contains(QLatin1String(" playing=1")))
                << qPrintable(out);
        }
        EXPECT_EQ(HostMediaCreationScene::libraryAnswer(out, "creationshot"), QStringLiteral("operated=1 shot=1")) << qPrintable(out);
        for (const char *shot : {"-stream.png", "-spout.png", "-ndi.png"})
            EXPECT_FALSE(QImage(prefix + QString::fromLatin1(shot)).isNull()) << shot;
    }
    pusher.kill();
    pusher.waitForFinished(5000);
    http.kill();
    http.waitForFinished(5000);
}
