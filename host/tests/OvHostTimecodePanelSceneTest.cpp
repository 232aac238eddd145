// The work page's time-code panel in test hosts on a private Xvfb display.
// A master and its backup station on 127.0.0.1 (the station secret): a
// sequence of three pre-plans added on the master shows as "预案序列1[3个]"
// on both;
// its check box cleared and checked on the master leaves none and then it
// in use on both; the master's project saved and opened again lists it.
// Pictures of the panel opened from the Window menu with three sequences
// are kept in Chinese and English at two screen sizes. On the time line,
// "插入指令" > "暂停" on the second layer at 5,000 ms makes an instruction the
// program saves as a "ctrl" element with its eight attributes in order
// (read with xmllint), a drag with the pointer to 7,000 ms runs one change
// command, the program played from 6,000 ms with the play button pauses on
// the real player core at the instruction and shows that moment's frame,
// and deleting it takes the element out.
#include "HostStationScene.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <QImage>

#include <gtest/gtest.h>

namespace TimecodePanelScene {

QString external(const QString &out, const char *command, int nth = 0)
{
    return HostSceneRun::answer(out, QStringLiteral("EXTERNAL"), QString::fromLatin1(command), nth);
}

QStringList preplans(const QStringList &names)
{
    QStringList steps{"--preplan", "choose=1"};
    for (const QString &name : names)
        steps << "--preplan" << "preplan=" + name;
    return steps;
}

QStringList steps(const QStringList &lines)
{
    QStringList arguments;
    for (const QString &line : lines)
        arguments << "--external" << line;
    return arguments;
}

} // namespace TimecodePanelScene

using namespace TimecodePanelScene;

TEST(HostTimecodePanelScene, ASequenceAndTheOneInUseShowOnBothStationsAndComeBackWithTheProject)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("PanelMaster"), QStringLiteral("panel-master"), 2};
    // Time-code commands go to the backup (and display) stations.
    StationScene::Station slave{QStringLiteral("PanelBackup"), QStringLiteral("panel-backup"), 4};
    StationScene::giveFreePorts({&master, &slave});
    // The project is saved where the station made it.
    QDir().mkpath(master.home->filePath(QStringLiteral("project")));
    master.commands = QStringList{"key", "autobuild=4", "store=4:" + slave.key(), "related=4:1:60000", "independent"};
    // A pause after each change, for the slave to see each state.
    const QString pause = QStringLiteral("tc-wait=never|4000");
    master.more = preplans({"A", "B", "C"})
                  + steps({pause, "tc-order=A@00:00:10:000,B@00:00:20:000,C@00:00:30:000", pause, "tc-check=-1",
                           pause, "tc-check=0", pause, "tc-reopen"});
    slave.commands = QStringList{"key"};
    slave.more = steps({"tc-wait=[预案序列1[3个]|90000", "tc-wait=in-use=-1|30000", "tc-wait=in-use=0|30000"});
    QString why;
    // The master sends the sequence as soon as the two are related.
    ASSERT_TRUE(StationScene::runFirstThenTogether(display, slave, {&master}, &why)) << qPrintable(why);

    EXPECT_TRUE(external(master.out, "tc-order").contains(QStringLiteral("entries=3 in-use=0")))
        << qPrintable(master.out.right(4000));
    EXPECT_TRUE(external(master.out, "tc-check", 0).contains(QStringLiteral("in-use=-1")));
    const QString checked = external(master.out, "tc-check", 1);
    EXPECT_TRUE(checked.contains(QStringLiteral("pages=1 current=0 in-use=0")) &&
                checked.contains(QStringLiteral("[预案序列1[3个] rows=3 playing=-1]")))
        << qPrintable(checked);
    const QString shown = external(slave.out, "tc-wait", 0);
    EXPECT_TRUE(shown.contains(QStringLiteral("pages=1")) && shown.contains(QStringLiteral("[预案序列1[3个] rows=3")))
        << qPrintable(shown + slave.out.right(3000));
    EXPECT_TRUE(external(slave.out, "tc-wait", 1).contains(QStringLiteral("in-use=-1")))
        << qPrintable(slave.out.right(3000));
    EXPECT_TRUE(external(slave.out, "tc-wait", 2).contains(QStringLiteral("in-use=0")))
        << qPrintable(slave.out.right(3000));
    const QString reopened = external(master.out, "tc-reopen");
    EXPECT_TRUE(reopened.startsWith(QStringLiteral("closed: pages=0"))) << qPrintable(reopened);
    EXPECT_TRUE(reopened.contains(QStringLiteral("opened: pages=1")) &&
                reopened.contains(QStringLiteral("[预案序列1[3个] rows=3")))
        << qPrintable(reopened);
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("MASTER\n%s\nBACKUP\n%s\nMASTER LOG\n%s\n", qPrintable(master.out.right(8000)),
                    qPrintable(slave.out.right(4000)), qPrintable(StationScene::errors(master).right(6000)));
}

TEST(HostTimecodePanelScene, ThePanelWithThreeSequencesInBothLanguagesAndSizes)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    const QString folder = OvTest::buildDir() + QStringLiteral("/timecode-shots");
    QDir().mkpath(folder);
    struct Case
    {
        const char *language;
        const char *locale;
        int width;
        int height;
        const char *title;
    };
    for (const Case &c : {Case{"zh", "zh_CN.UTF-8", 1024, 768, "预案序列3[3个]"},
                          Case{"en", "en_US.UTF-8", 1024, 768, "Cue sequence 3 [3]"},
                          Case{"zh", "zh_CN.UTF-8", 1920, 1080, "预案序列3[3个]"},
                          Case{"en", "en_US.UTF-8", 1920, 1080, "Cue sequence 3 [3]"}}) {
        QTemporaryDir home;
        OvXvfbDisplay display;
        ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
        ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("TimecodePanelShots"),
                                                    HostSceneRun::glPaintSettings()));
        const QString shot =
            QStringLiteral("%1/%2-%3x%4.png").arg(folder, QLatin1String(c.language)).arg(c.width).arg(c.height);
        QStringList arguments{"--product", "TimecodePanelShots", "--project",
                              "create=" + home.filePath(QStringLiteral("project/Shots")), "--window-menu", "523"};
        arguments << preplans({"Opening", "Interlude", "Finale"})
                  << steps({"tc-order=Opening@00:00:10:000,Interlude@00:00:20:000,Finale@00:00:30:000",
                            "tc-order=Opening@00:01:00:000,Finale@00:02:00:000",
                            "tc-order=Interlude@00:03:00:000,Finale@--,Opening@00:04:00:000", "tc-panel",
                            "tc-shot=" + shot})
                  << QStringList{"--editor", "quit", "--quit-after", "200000"};
        const QString out = HostSceneRun::runHost(display, home, arguments, QString::fromLatin1(c.locale));
        EXPECT_TRUE(out.contains(QStringLiteral("WINDOWMENU 523 1 1 1"))) << "opened from the Window menu "
                                                                          << qPrintable(out.right(3000));
        const QString panel = external(out, "tc-panel");
        EXPECT_TRUE(panel.contains(QStringLiteral("pages=3 current=2 in-use=2"))) << qPrintable(panel);
        EXPECT_TRUE(panel.contains(QString::fromUtf8(c.title))) << qPrintable(panel);
        EXPECT_EQ(external(out, "tc-shot"), QStringLiteral("saved"));
        const QImage picture(shot);
        ASSERT_FALSE(picture.isNull()) << qPrintable(out.right(3000));
        EXPECT_EQ(picture.size(), QSize(c.width, c.height));
    }
}

TEST(HostTimecodePanelScene, AnInstructionInsertedFromTheLayerMenuIsSavedDraggedOnceAndDeleted)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (!OvXvfbDisplay::isAvailable() || xmllint.isEmpty())
        GTEST_SKIP() << "no Xvfb or xmllint";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("numbers.mp4"));
    ASSERT_TRUE(HostSceneRun::makeNumberedClip(clip, 10));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("InstructionScene"), HostSceneRun::glPaintSettings()));
    const QString inserted = home.filePath(QStringLiteral("inserted.xml"));
    const QString deleted = home.filePath(QStringLiteral("deleted.xml"));
    const QString pausedShot = home.filePath(QStringLiteral("paused.png"));
    const QString out = HostSceneRun::runHost(
        display, home,
        {"--product", "InstructionScene", "--project", "create=" + home.filePath(QStringLiteral("project/Shots")),
         "--time-line", "open=" + clip, "--time-line", "instruct=5000|" + inserted, "--time-line", "instructdrag=7000",
         "--time-line", "instructrun=6000|" + pausedShot, "--time-line", "instructdelete=" + deleted, "--editor", "quit", "--quit-after", "200000"});
    const auto timeLine = [&out](const char *command) {
        return HostSceneRun::answer(out, QStringLiteral("TIMELINE"), QString::fromLatin1(command));
    };
    EXPECT_EQ(timeLine("instruct"), QStringLiteral("type=1 at=5000 layer=1 written")) << qPrintable(out.right(4000));
    const auto xpath = [&xmllint](const QString &file, const QString &expression) {
        QProcess lint;
        lint.start(xmllint, {"--xpath", expression, file});
        lint.waitForFinished(30000);
        return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(xpath(inserted, "count(//ctrl)"), QStringLiteral("1"));
    QStringList names;
    for (int i = 1; i <= 8; ++i)
        names << xpath(inserted, QStringLiteral("name(//ctrl/@*[%1])").arg(i));
    EXPECT_EQ(names, (QStringList{"guid", "type", "offsettime", "name", "play", "isSeekTime", "seekTime", "seekLabel"}));
    EXPECT_EQ(xpath(inserted, "string(//ctrl/@type)") + " " + xpath(inserted, "string(//ctrl/@offsettime)"),
              QStringLiteral("1 5000"));
    const QString dragged = timeLine("instructdrag");
    EXPECT_TRUE(dragged.endsWith(QStringLiteral("changes=1"))) << qPrintable(dragged);
    EXPECT_FALSE(dragged.startsWith(QStringLiteral("at=5000"))) << qPrintable(dragged);
    // "played 1, paused 1, instruction <ms>, core <ms>"
    const QString run = timeLine("instructrun");
    std::printf("played up to the instruction: %s\n", qPrintable(run));
    EXPECT_TRUE(run.startsWith(QStringLiteral("played 1, paused 1, instruction "))) << qPrintable(out.right(4000));
    const int instruction = run.section(QLatin1Char(' '), 5, 5).remove(QLatin1Char(',')).toInt();
    const int core = run.section(QLatin1Char(' '), 7, 7).toInt();
    EXPECT_GT(instruction, 6000) << qPrintable(run);
    EXPECT_GE(core, instruction) << "paused once it was reached";
    EXPECT_LE(core, instruction + 120) << "within a few frames of it";
    const QImage paused(pausedShot);
    ASSERT_FALSE(paused.isNull()) << qPrintable(run);
    const HostSceneRun::FrameMatch match = HostSceneRun::nearestFrame(paused, HostSceneRun::clipFrames(clip));
    std::printf("the core's picture once paused: clip frame %d, mean difference %.1f\n", match.frame, match.meanDifference);
    EXPECT_NEAR(match.frame, core * 25 / 1000, 2) << "the frame of the moment it paused";
    EXPECT_TRUE(timeLine("instructdelete").startsWith(QStringLiteral("left=0 written"))) << qPrintable(out.right(3000));
    EXPECT_EQ(xpath(deleted, "count(//ctrl)"), QStringLiteral("0"));
}
