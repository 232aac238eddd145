// The make-video page in the test host on a private Xvfb display with the
// real player core, opened from the work page's Window menu over a ten
// second clip on the real stage, its sound on a sound server of the scene's
// own: a five second recording is an MP4 of H.264 and AAC of that length, a compose of the program is ten seconds long, a screenshot is
// a JPEG of the chosen size, a push reaches nginx's RTMP module where
// ffprobe reads it back, and on a small tmpfs (mounted when the scene runs
// as root) the disk watch stops a recording and says so.
#include "HostSceneRun.h"

#include "support/OvNginxRtmpServer.h"
#include "support/OvPrivateSoundSinks.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

namespace HostMakeVideoScene {

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// What ffprobe reads: "codec_name=…", "format_name=…" and "duration=…" lines.
QStringList probed(const QString &source)
{
    QProcess probe;
    probe.start(tool(QStringLiteral("ffprobe")), {"-v", "error", "-rw_timeout", "15000000", "-show_entries",
                                                  "stream=codec_name:format=format_name,duration", "-of",
                                                  "default=noprint_wrappers=1", source});
    if (!probe.waitForFinished(40000))
        probe.kill();
    return QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

double durationOf(const QStringList &read)
{
    const QStringList line = read.filter(QStringLiteral("duration="));
    return line.isEmpty() ? -1.0 : line.first().mid(9).toDouble();
}

// A tmpfs of 300 MB mounted for the scene and gone with it.
struct SmallDisk
{
    explicit SmallDisk(const QString &folder) : path(folder)
    {
        QDir().mkpath(path);
        mounted = geteuid() == 0 &&
                  ::mount("tmpfs", path.toLocal8Bit().constData(), "tmpfs", 0, "size=300M") == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(path.toLocal8Bit().constData(), MNT_DETACH);
    }
    // Leaves less than 200 units of 1 024 000 bytes free.
    bool fill() const
    {
        QFile filler(path + QStringLiteral("/filler.bin"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(1 << 20, '\0');
        for (int i = 0; i < 130; ++i)
            if (filler.write(block) != block.size())
                return false;
        return filler.flush();
    }
    QString path;
    bool mounted = false;
};

TEST(HostMakeVideoScene, ThePageRecordsComposesCapturesAndPushesTheRealStage)
{
    HostSceneRun::GlPaintScene scene;
    if (!OvXvfbDisplay::isAvailable() || tool("ffprobe").isEmpty() || !OvTest::NginxRtmpServer::available()
        || OvTest::soundTool(QStringLiteral("pulseaudio")).isEmpty())
        GTEST_SKIP() << "no Xvfb, ffprobe, nginx RTMP module or PulseAudio";
    const QString product = QStringLiteral("MakeVideoScene");
    ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
    const QDir home(scene.home.path());
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("show"))));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("made"))));
    const QString clip = home.filePath(QStringLiteral("ten.mp4"));
    ASSERT_TRUE(HostSceneRun::makeNumberedClip(clip, 10));
    const QString made = home.filePath(QStringLiteral("made"));
    OvTest::NginxRtmpServer server;
    ASSERT_TRUE(server.start());
    const QString url = server.url(QStringLiteral("page"));
    const SmallDisk disk(home.filePath(QStringLiteral("small")));
    // The mixer's sound goes to a sound server of the scene's own: the
    // outputs carry its sound, and a push's muxer waits for sound.
    OvTest::PrivateSinks sinks;
    QDir().mkpath(home.filePath(QStringLiteral("pulse")));
    QString why;
    ASSERT_TRUE(sinks.start(home.filePath(QStringLiteral("pulse")), &why)) << qPrintable(why);

    // The pictures of the page and of the dialogs stay in the build for a
    // person to look at.
    const QString shots = OvTest::buildDir() + QStringLiteral("/makevideo-shots/");
    QDir().mkpath(shots);
    QStringList steps{"--product", product, "--project", "create=" + home.filePath(QStringLiteral("show/Make.y4")),
                      "--editor", "workmode=1", "--editor", "clip=" + clip,
                      "--makevideo", "shot=" + shots + QStringLiteral("page.png"), "--makevideo", "page",
                      "--makevideo", "set=1|" + made + "|take||1280*720|", "--makevideo", "start", "--makevideo",
                      "wait=5000", "--makevideo", "stop",
                      "--makevideo", "set=2|" + made + "|program|||", "--makevideo", "start",
                      "--makevideo", "set=4|" + made + "|picture|||", "--makevideo", "start",
                      "--makevideo", "set=0|||" + url + "|1280*720|", "--makevideo", "start", "--makevideo",
                      "wait=15000", "--makevideo", "stop"};
    if (disk.mounted)
        steps << "--makevideo" << "set=1|" + disk.path + "|full|||" << "--makevideo" << "start"
              << "--makevideo" << "waitidle=60000";
    steps << "--makevideo" << "quit" << "--quit-after" << "400000";
    HostSceneRun::LiveHost host;
    host.prefix = QStringLiteral("MAKEVIDEO");
    host.mergeErrors = false;
    QProcessEnvironment env = HostSceneRun::hostEnvironment(scene.display, scene.home);
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("pulseaudio"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + sinks.socket);
    host.start(env, steps);

    ASSERT_EQ(host.answer(QStringLiteral("page")), QStringLiteral("shown")) << qPrintable(host.out.right(4000));
    const QString recording = host.answer(QStringLiteral("start"), 0);
    EXPECT_TRUE(recording.startsWith(QStringLiteral("running"))) << qPrintable(recording);
    const QString stopped = host.answer(QStringLiteral("stop"), 0);
    EXPECT_TRUE(stopped.contains(QStringLiteral("produced=录制结束"))) << qPrintable(stopped);

    const QString composed = host.answer(QStringLiteral("start"), 1);
    EXPECT_TRUE(composed.contains(QStringLiteral("produced=合成完成"))) << qPrintable(composed);
    const QString captured = host.answer(QStringLiteral("start"), 2);
    EXPECT_TRUE(captured.contains(QStringLiteral("produced=截图成功"))) << qPrintable(captured);

    const QString pushing = host.answer(QStringLiteral("start"), 3);
    EXPECT_TRUE(pushing.startsWith(QStringLiteral("running"))) << qPrintable(pushing);
    const QStringList pushed = probed(url);
    for (const char *line : {"codec_name=h264", "format_name=flv"})
        EXPECT_TRUE(pushed.contains(QLatin1String(line))) << line << " in " << pushed.join(' ').toStdString();
    const QString pushStopped = host.answer(QStringLiteral("stop"), 1);
    EXPECT_TRUE(pushStopped.contains(QStringLiteral("produced=RTMP直播推流结束"))) << qPrintable(pushStopped);

    if (disk.mounted) {
        const QString full = host.answer(QStringLiteral("start"), 4);
        EXPECT_TRUE(full.startsWith(QStringLiteral("running"))) << qPrintable(full);
        EXPECT_TRUE(disk.fill());
        const QString watched = host.answer(QStringLiteral("waitidle"));
        EXPECT_TRUE(watched.startsWith(QStringLiteral("idle"))) << qPrintable(watched);
        EXPECT_TRUE(watched.contains(QStringLiteral("磁盘空间不够200M，已停止录制。"))) << qPrintable(watched);
    } else {
        std::printf("no tmpfs (not root): the disk watch's part is left out\n");
    }
    host.answer(QStringLiteral("quit"));
    host.finish();

    const QStringList take = probed(QDir(made).filePath(QStringLiteral("take.mp4")));
    for (const char *codec : {"codec_name=h264", "codec_name=aac"})
        EXPECT_TRUE(take.contains(QLatin1String(codec))) << codec << " in " << take.join(' ').toStdString();
    EXPECT_NEAR(durationOf(take), 5.0, 0.3) << take.join(' ').toStdString();
    std::printf("recording: %s\n", qPrintable(take.join(' ')));
    const QStringList program = probed(QDir(made).filePath(QStringLiteral("program.mp4")));
    EXPECT_TRUE(program.contains(QStringLiteral("codec_name=h264"))) << program.join(' ').toStdString();
    EXPECT_NEAR(durationOf(program), 10.0, 0.3) << program.join(' ').toStdString();
    QImageReader picture(QDir(made).filePath(QStringLiteral("picture.jpg")));
    EXPECT_EQ(picture.format(), QByteArray("jpeg"));
    EXPECT_EQ(picture.size(), QSize(1280, 720));
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n", qPrintable(host.out.right(12000)));
}

} // namespace HostMakeVideoScene

namespace HostMakeVideoScene {

// With OV_SCREENSHOT_DIR set, the page of each kind and the produce-video
// dialog after a screenshot are saved there in Chinese and English at
// 1024 x 768 and 1920 x 1080, for a person to look at.
TEST(HostMakeVideoScene, ThePageAndItsDialogInBothLanguagesAndTwoSizes)
{
    const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
    if (folder.isEmpty() || !OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "pictures only when OV_SCREENSHOT_DIR is set";
    const struct
    {
        const char *locale;
        int width;
        int height;
        const char *name;
    } looks[] = {{"zh_CN.UTF-8", 1024, 768, "zh-1024"},
                 {"en_US.UTF-8", 1024, 768, "en-1024"},
                 {"en_US.UTF-8", 1920, 1080, "en-1920"},
                 {"zh_CN.UTF-8", 1920, 1080, "zh-1920"}};
    for (const auto &look : looks) {
        SCOPED_TRACE(look.name);
        QTemporaryDir home;
        OvXvfbDisplay display;
        ASSERT_TRUE(display.start(look.width, look.height, 24)) << qPrintable(display.lastError());
        QString why;
        ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("MakeVideoLooks"),
                                                    HostSceneRun::glPaintSettings(10), &why))
            << qPrintable(why);
        const QString clip = home.filePath(QStringLiteral("clip.mp4"));
        ASSERT_TRUE(HostSceneRun::makeNumberedClip(clip, 2));
        const QString shot = QDir(folder).filePath(QStringLiteral("makevideo-%1.png").arg(QLatin1String(look.name)));
        QStringList steps{"--product", "MakeVideoLooks", "--project", "create=" + home.filePath(QStringLiteral("p.y4")),
                          "--editor", "workmode=1", "--editor", "clip=" + clip, "--makevideo", "shot=" + shot,
                          "--makevideo", "page"};
        for (const char *kind : {"0", "1", "2", "3"})
            steps << "--makevideo" << QStringLiteral("set=%1||||1920*1080|").arg(QLatin1String(kind));
        steps << "--makevideo" << "set=4|" + home.path() + "|shot|||" << "--makevideo" << "start"
              << "--makevideo" << "quit" << "--quit-after" << "200000";
        const QString out = HostSceneRun::runHost(display, home, steps, QLatin1String(look.locale));
        EXPECT_EQ(HostSceneRun::answer(out, QStringLiteral("MAKEVIDEO"), QStringLiteral("page")),
                  QStringLiteral("shown"))
            << qPrintable(out.right(3000));
        EXPECT_TRUE(HostSceneRun::answer(out, QStringLiteral("MAKEVIDEO"), QStringLiteral("start"))
                        .contains(QStringLiteral("produced=")))
            << qPrintable(out.right(3000));
    }
}

} // namespace HostMakeVideoScene
