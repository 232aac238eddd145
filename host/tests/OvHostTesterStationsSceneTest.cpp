// The automatic tester on a master whose slave follows it: two test hosts
// on 127.0.0.1, stations of one group (one station secret) with their own
// settings and discovery ports. The master relates with its slave and runs
// the tester on a test project it makes, with the black output ticked; each
// switch goes out to the slave as the station's command, and the slave,
// read back when it has stayed still, shows the master's last state.
// Neither station ends other than by its quit.
#include "HostStationScene.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace TesterStationsScene {

QString diagnosticsSaid(const StationScene::Station &station, const char *command, int nth = 0)
{
    return HostSceneRun::answer(station.out, QStringLiteral("DIAGNOSTICS"), QString::fromLatin1(command), nth);
}

int field(const QString &answer, const char *name)
{
    const auto match = QRegularExpression(QLatin1String(name) + QStringLiteral("=(-?\\d+)")).match(answer);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool endedByItsQuit(const StationScene::Station &station)
{
    return station.process && station.process->exitStatus() == QProcess::NormalExit
        && station.process->exitCode() == 0 && !station.out.contains(QStringLiteral("HOST killed"));
}

} // namespace TesterStationsScene

TEST(HostTesterStationsScene, TheSlaveFollowsTheBlackOutputTheMastersTesterSwitches)
{
    using namespace TesterStationsScene;
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("TesterMaster"), QStringLiteral("tester-master"), 2};
    StationScene::Station slave{QStringLiteral("TesterSlave"), QStringLiteral("tester-slave"), 8};
    StationScene::giveFreePorts({&master, &slave});
    // The station's first project is saved on the way to the test project.
    ASSERT_TRUE(QDir().mkpath(master.home->filePath(QStringLiteral("project"))));
    master.commands = QStringList{"key", "autobuild=8", "store=8:" + slave.key(), "related=8:1:60000"};
    // The station's own project is no test project: the start asks to make
    // one and runs on it. A tick waits for the switch of the one before,
    // which waits for the slave at each of its steps.
    master.more = QStringList{"--diagnostics", "open",
                              "--diagnostics", "tick=checkBoxBlack",
                              "--diagnostics", "interval=400",
                              "--diagnostics", "start",
                              "--diagnostics", "run=20000",
                              "--diagnostics", "stop",
                              "--diagnostics", "idle=5000",
                              "--diagnostics", "state"};
    slave.commands = QStringList{"key"};
    slave.more = QStringList{"--diagnostics", "follow=150000:10000", "--diagnostics", "state"};
    QString why;
    ASSERT_TRUE(StationScene::runTogether(display, {&master, &slave}, &why)) << qPrintable(why);
    // A whole string, not a pointer into a temporary one.
    const auto failed = [&] {
        return (QStringLiteral("master:\n") + master.out.right(3000) + QStringLiteral("\nslave:\n") + slave.out.right(3000))
            .toStdString();
    };

    EXPECT_TRUE(StationScene::said(master, "related").contains(slave.key())) << failed();
    EXPECT_EQ(diagnosticsSaid(master, "tick"), QStringLiteral("ticked=1 of 1")) << failed();
    EXPECT_TRUE(master.out.contains(QStringLiteral("新建一个测试工程并开始测试？"))) << failed();
    EXPECT_EQ(diagnosticsSaid(master, "start"), QStringLiteral("running=1")) << failed();
    const QString ran = diagnosticsSaid(master, "run");
    std::printf("master's tester: %s\n", qPrintable(ran));
    EXPECT_GE(field(ran, "ticks"), 10) << failed();
    const QString masterState = diagnosticsSaid(master, "state");
    const QString followed = diagnosticsSaid(slave, "follow");
    std::printf("master's state: %s; the slave: %s\n", qPrintable(masterState), qPrintable(followed));
    ASSERT_TRUE(masterState.startsWith(QStringLiteral("black="))) << failed();
    // The slave took the master's changes, not one of them only, and ended
    // where the master ended.
    EXPECT_GE(field(followed, "changes"), 2) << failed();
    EXPECT_TRUE(followed.endsWith(masterState)) << failed();
    EXPECT_EQ(diagnosticsSaid(slave, "state"), masterState) << failed();
    EXPECT_TRUE(endedByItsQuit(master)) << failed() << qPrintable(StationScene::errors(master).right(3000));
    EXPECT_TRUE(endedByItsQuit(slave)) << failed() << qPrintable(StationScene::errors(slave).right(3000));
}
