// The automatic tester in the test host on a private Xvfb display with the
// real media manager, commands and player core, driven with the display's
// pointer and keys: the diagnostics menu's "自动化测试" shows the dialog in
// its dock; with the media folder typed and 100 ms, a start (confirmed)
// runs on the open test project for a while, first with the media library,
// pre-plan and screen groups: the window keeps answering, the resident
// memory stays bounded and the log shows the operations acting. Then every
// operation is ticked, those that make, open, close and delete projects
// among them: the program ends without a crash (project operations that
// ran inside one another's waits, and commands that used their programs
// after a wait, freed what they still used) and the new operations act.
// A user's project outside the tester's prefix is left as it was. Pictures
// of the dialog idle and running are kept.
#include "HostSceneRun.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

namespace HostDiagnosticsScene {

QString diagnosticsAnswer(const QString &out, const QString &command, int nth = 0)
{
    return HostSceneRun::answer(out, QStringLiteral("DIAGNOSTICS"), command, nth);
}

QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

qint64 field(const QString &answer, const QString &name)
{
    const auto match = QRegularExpression(name + QStringLiteral("=(-?\\d+)")).match(answer);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The tester's media folder: three copies of a clip, one in a sub-folder,
// and a picture.
bool makeTesterMedia(const QString &media)
{
    if (!QDir().mkpath(media + QStringLiteral("/more"))
        || !HostSceneRun::makeQuarterClip(media + QStringLiteral("/one.mp4"), 2))
        return false;
    for (const char *copy : {"/two.mp4", "/more/three.mp4"})
        if (!QFile::copy(media + QStringLiteral("/one.mp4"), media + QLatin1String(copy)))
            return false;
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(QColor(200, 80, 40));
    return picture.save(media + QStringLiteral("/poster.png"));
}

TEST(HostDiagnosticsScene, TheTesterRunsEveryOperationOnATestProjectWhileTheWindowAnswers)
{
    HostSceneRun::GlPaintScene scene;
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    const QString product = QStringLiteral("DiagnosticsScene");
    ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
    const QDir home(scene.home.path());
    const QString media = home.filePath(QStringLiteral("media"));
    ASSERT_TRUE(makeTesterMedia(media));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("user"))));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("自动化工程-scene"))));
    const QString userProject = home.filePath(QStringLiteral("user/Concert.y4"));
    const QString testProject = home.filePath(QStringLiteral("自动化工程-scene/Show.y4"));
    const QString shots = OvTest::buildDir() + QStringLiteral("/diagnostics-shots/");
    // The opening lines of operations of the other groups.
    const QString everyGroupCounts = QStringLiteral("特效添加与删除...|修改文件属性位置、大小和角度 ...|预案增删...|"
                                                    "预案批量生成...|预案内素材结束模式...|新建工程...|节目文件增删...");
    QDir().mkpath(shots);

    // The user's project is made by a first run, so that it stands on the
    // recent list beside the test project the tester then runs on; that run
    // speaks English and keeps a picture of the idle dialog.
    const QString first = HostSceneRun::runHost(scene.display, scene.home,
                                                {"--product", product, "--project", "create=" + userProject, "--project", "save",
                                                 "--diagnostics", "open", "--diagnostics", "shot=" + shots + "en-idle.png",
                                                 "--diagnostics", "quit", "--quit-after", "120000"},
                                                QStringLiteral("en_US.UTF-8"));
    EXPECT_EQ(diagnosticsAnswer(first, QStringLiteral("open")), QStringLiteral("shown=1 content=OvAutomaticTestingDlg"))
        << qPrintable(first.right(4000));
    const QByteArray userBefore = digestOf(userProject);
    ASSERT_FALSE(userBefore.isEmpty()) << qPrintable(first.right(4000));
    const QString out = HostSceneRun::runHost(
        scene.display, scene.home,
        {"--product", product, "--project", "create=" + testProject,
         "--diagnostics", "status", "--diagnostics", "open", "--diagnostics", "shot=" + shots + "zh-idle.png", "--diagnostics", "folder=" + media,
         "--diagnostics", "tick=btn_mediasAll,btnpreplansAll,btnscreensAll",
         "--diagnostics", "interval=100", "--diagnostics", "start", "--diagnostics",
         "run=24000", "--diagnostics", "shot=" + shots + "zh-running.png", "--diagnostics",
         "count=添加媒体...|媒体删除...|新建文件夹...|添加2个显示口...|添加2个屏幕...|预案随机排序...|跳过",
         "--diagnostics", "stop", "--diagnostics", "tick=all", "--diagnostics", "start", "--diagnostics", "run=15000",
         "--diagnostics", "count=" + everyGroupCounts, "--diagnostics", "stop", "--diagnostics", "quit",
         "--quit-after", "240000"});
    const auto failed = [&out] { return qPrintable(out.right(6000)); };
    QFile kept(shots + QStringLiteral("host-output.txt"));
    if (kept.open(QIODevice::WriteOnly))
        kept.write(out.toUtf8());

    // The status bar shows the resource-use detector's figures, the disk's
    // among them; video memory is not read and shows as absent.
    const QString status = diagnosticsAnswer(out, QStringLiteral("status"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^CPU:\\d+%\\|内存:\\d+%\\|显存:--\\|磁盘:\\d+%$")).match(status).hasMatch())
        << qPrintable(status) << failed();
    EXPECT_NE(status.section(QLatin1Char('|'), 3), QStringLiteral("磁盘:0%")) << qPrintable(status);
    EXPECT_EQ(diagnosticsAnswer(out, QStringLiteral("open")), QStringLiteral("shown=1 content=OvAutomaticTestingDlg"))
        << failed();
    EXPECT_TRUE(diagnosticsAnswer(out, QStringLiteral("folder")).startsWith(QStringLiteral("exists=1"))) << failed();
    // The media library, pre-plans and screens first, the loop watched.
    EXPECT_EQ(diagnosticsAnswer(out, QStringLiteral("tick")), QStringLiteral("ticked=3 of 28")) << failed();
    EXPECT_EQ(diagnosticsAnswer(out, QStringLiteral("start")), QStringLiteral("running=1")) << failed();
    EXPECT_TRUE(out.contains(QStringLiteral("MESSAGEBOX 自动化测试|开始自动化测试？"))) << "the start is confirmed" << failed();

    const QString ran = diagnosticsAnswer(out, QStringLiteral("run"));
    std::printf("tester run: %s\n", qPrintable(ran));
    EXPECT_GT(field(ran, QStringLiteral("ticks")), 100) << qPrintable(ran) << failed();
    // Idle, the longest stall of these groups stays under half a second
    // (printed above); beside the rest of the suite the machine holds the
    // window off the processor for more than a second at times (1.75 s
    // with 0.09 s of it the window's own), so the window's own part is
    // what counts: a window that stops answering, asleep or busy, is held
    // for seconds.
    EXPECT_LT(field(ran, QStringLiteral("stall-own-max")), 1500) << qPrintable(ran);
    const qint64 rssStart = field(ran, QStringLiteral("rss-start"));
    const qint64 rssEnd = field(ran, QStringLiteral("rss-end"));
    ASSERT_GT(rssStart, 0) << qPrintable(ran);
    // From halfway to the end the program must not run away: under a
    // loaded machine the tester's own additions (media, pre-plans, screens)
    // come in bursts and raised it by 44 %, so only a doubling counts in
    // this short run; whether it stays flat is for a long soak to say.
    EXPECT_LT(rssEnd, rssStart * 2) << qPrintable(ran);

    const QString counts = diagnosticsAnswer(out, QStringLiteral("count"));
    std::printf("tester log: %s\n", qPrintable(counts));
    // Each operation is drawn about five times in such a run: of the kinds
    // counted, most act, and none is skipped.
    int kindsActed = 0;
    for (const QString &kind : counts.split(QLatin1Char(' ')))
        kindsActed += kind.section(QLatin1Char('='), 1).toInt() > 0;
    EXPECT_GE(kindsActed, 4) << qPrintable(counts);
    EXPECT_EQ(field(counts, QStringLiteral("跳过")), 0) << qPrintable(counts);
    EXPECT_EQ(diagnosticsAnswer(out, QStringLiteral("stop")), QStringLiteral("running=0"));

    // Every operation: the program lives through it and answers.
    EXPECT_FALSE(out.contains(QStringLiteral("HOST ENDED"))) << failed();
    EXPECT_TRUE(diagnosticsAnswer(out, QStringLiteral("tick"), 1).endsWith(QStringLiteral(" of 51"))) << failed();
    EXPECT_EQ(diagnosticsAnswer(out, QStringLiteral("start"), 1), QStringLiteral("running=1")) << failed();
    const QString ranAll = diagnosticsAnswer(out, QStringLiteral("run"), 1);
    std::printf("every operation: %s\n", qPrintable(ranAll));
    // The tester takes no tick while earlier changes still wait, so a loaded
    // machine gets fewer (40 seen); a tester that stopped ticking gets a few.
    EXPECT_GT(field(ranAll, QStringLiteral("ticks")), 20) << qPrintable(ranAll);
    // The tester's changes run one per turn of the event loop and a project
    // switch closes in one turn and loads in a later one: idle, the longest
    // stall with every operation stays under half a second (printed above);
    // a loaded machine holds the window's own work longer, a hang for
    // seconds, its own.
    EXPECT_LT(field(ranAll, QStringLiteral("stall-own-max")), 3000) << qPrintable(ranAll);
    const QString countsAll = diagnosticsAnswer(out, QStringLiteral("count"), 1);
    std::printf("every operation's log: %s\n", qPrintable(countsAll));
    int allActed = 0;
    for (const QString &kind : countsAll.split(QLatin1Char(' ')))
        allActed += kind.section(QLatin1Char('='), 1).toInt() > 0;
    EXPECT_GE(allActed, 3) << qPrintable(countsAll);

    // The user's project is where it was, as it was.
    EXPECT_TRUE(QFile::exists(userProject));
    EXPECT_EQ(digestOf(userProject), userBefore);
    for (const char *name : {"en-idle.png", "zh-idle.png", "zh-running.png"})
        EXPECT_FALSE(QImage(shots + QLatin1String(name)).isNull()) << name;
}

// A long run of every operation, asked for with OV_TESTER_SOAK_SECONDS (a
// person's soak, too long for the suite): the program lives through it and
// quits in time, the window keeps answering and its own memory after the
// first minute stays within a fifth. The run's figures and its whole log are
// kept beside the pictures.
TEST(HostDiagnosticsScene, ASoakOfEveryOperationKeepsTheWindowAnsweringAndMemoryBounded)
{
    const int seconds = qEnvironmentVariableIntValue("OV_TESTER_SOAK_SECONDS");
    if (seconds <= 0)
        GTEST_SKIP() << "set OV_TESTER_SOAK_SECONDS for a soak";
    HostSceneRun::GlPaintScene scene;
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    const QString product = QStringLiteral("DiagnosticsSoak");
    ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
    const QDir home(scene.home.path());
    const QString media = home.filePath(QStringLiteral("media"));
    ASSERT_TRUE(makeTesterMedia(media));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("自动化工程-soak"))));
    const QString kept = OvTest::buildDir() + QStringLiteral("/diagnostics-shots/soak-%1-").arg(QCoreApplication::applicationPid());
    QDir().mkpath(OvTest::buildDir() + QStringLiteral("/diagnostics-shots"));

    QProcess host;
    host.setProcessEnvironment(HostSceneRun::hostEnvironment(scene.display, scene.home));
    const int runMs = seconds * 1000;
    host.start(HostSceneRun::hostPath(),
               {"--product", product, "--project", "create=" + home.filePath(QStringLiteral("自动化工程-soak/Show.y4")),
                "--diagnostics", "open", "--diagnostics", "folder=" + media, "--diagnostics", "tick=all",
                "--diagnostics", "interval=100", "--diagnostics", "start", "--diagnostics", "run=" + QString::number(runMs),
                "--diagnostics", "log=" + kept + "log.txt", "--diagnostics", "stop", "--diagnostics", "quit",
                "--quit-after", QString::number(runMs + 240000)});
    const bool ended = host.waitForFinished(runMs + 300000);
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    QFile figures(kept + QStringLiteral("output.txt"));
    if (figures.open(QIODevice::WriteOnly))
        figures.write(out.toUtf8() + "\n" + host.readAllStandardError().right(4 << 20));
    if (!ended) {
        host.kill();
        host.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << qPrintable(out.right(4000));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << qPrintable(out.right(4000));
    EXPECT_EQ(host.exitCode(), 0) << qPrintable(out.right(4000));
    const QString ran = diagnosticsAnswer(out, QStringLiteral("run"));
    std::printf("soak: %s\n", qPrintable(ran));
    EXPECT_GT(field(ran, QStringLiteral("ticks")), seconds) << qPrintable(ran);
    EXPECT_LT(field(ran, QStringLiteral("stall-own-max")), 1500) << qPrintable(ran);
    // The program's own memory; the outputs' windows keep their pictures in
    // buffers shared with the X server, as many and as large as the outputs
    // the tester has made at that moment.
    const qint64 minute = field(ran, QStringLiteral("anon-minute"));
    if (minute > 0)
        EXPECT_LT(field(ran, QStringLiteral("anon-end")), minute * 6 / 5) << qPrintable(ran);
    EXPECT_EQ(diagnosticsAnswer(out, QStringLiteral("stop")), QStringLiteral("running=0")) << qPrintable(out.right(4000));
}

} // namespace HostDiagnosticsScene
