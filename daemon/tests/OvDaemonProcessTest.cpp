// The daemon as a program: one per user, product and version, registered to
// start at log-in, reading where its peer network looks from the settings
// and the command line, and never running as root.
#include "OvDaemonRun.h"

#include "app/OvDaemonNetworkOptions.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvWaitUntil.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QThread>

using namespace OvDaemonTest;

namespace {

const QString daemonProgram = QStringLiteral("OvDaemon");
const QString startedLine = QStringLiteral("Peer network:");

QStringList autostartEntries(const Home &home)
{
    return QDir(home.autostartFolder()).entryList(QDir::Files);
}

} // namespace

TEST(OvDaemonProcess, ASecondDaemonEndsWithMinusOneWhileTheFirstRuns)
{
    Home home;
    ProgramRun first(home, daemonProgram, {});
    ASSERT_TRUE(first.waitForLog(startedLine)) << first.log().toStdString();

    // The first has held its lock for days: it is still a living daemon's.
    QFile lock(home.lockFile());
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    lock.close();

    ProgramRun second(home, daemonProgram, {});
    ASSERT_TRUE(second.finish());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 255) << "main returns -1";
    EXPECT_FALSE(second.log().contains(startedLine)) << "it ends before anything starts";
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(first.terminate());
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(home.lockFile())) << "a daemon that ends on request leaves no lock";
}

TEST(OvDaemonProcess, AfterAKillTheNextDaemonIsTheFirstInstance)
{
    Home home;
    {
        ProgramRun killed(home, daemonProgram, {});
        ASSERT_TRUE(killed.waitForLog(startedLine)) << killed.log().toStdString();
        ::kill(pid_t(killed.pid()), SIGKILL);
        ASSERT_TRUE(killed.finish());
    }
    ASSERT_TRUE(QFile::exists(home.lockFile())) << "a killed daemon leaves its lock behind";
    ProgramRun next(home, daemonProgram, {});
    ASSERT_TRUE(next.waitForLog(startedLine)) << next.log().toStdString();
    EXPECT_TRUE(next.running());
}

TEST(OvDaemonProcess, EveryStartWritesTheOneLogonEntry)
{
    Home home;
    for (int start = 0; start < 2; ++start) {
        ProgramRun daemon(home, daemonProgram, {});
        ASSERT_TRUE(daemon.waitForLog(startedLine)) << daemon.log().toStdString();
        ASSERT_TRUE(daemon.waitForLog(QStringLiteral(" Success! Task successfully registered.")))
            << daemon.log().toStdString();
        ASSERT_TRUE(daemon.terminate());
    }
    ASSERT_EQ(autostartEntries(home), QStringList{QStringLiteral("OvDaemon_Orvane_Y4.desktop")});
    const QByteArray entry = fileText(home.autostartFolder() + QStringLiteral("/OvDaemon_Orvane_Y4.desktop"));
    EXPECT_TRUE(entry.contains("\nName=OvDaemon_Orvane Y4\n")) << entry.constData();
    const QString program = QFileInfo(programPath(daemonProgram)).absoluteFilePath();
    EXPECT_TRUE(entry.contains("\nExec=" + QFile::encodeName(program) + "\n")) << entry.constData();
}

TEST(OvDaemonProcess, SettingsAndTheCommandLineSayWhereThePeerNetworkLooks)
{
    Home home;
    {
        OvConfigLocations where = home.settingsLocations();
        OvConfiger settings(where);
        settings.loadConfig();
        settings.setConfigValue(QLatin1String(OvDaemonNetworkOptions::discoveryPortKey()), 19391);
        settings.setConfigValue(QLatin1String(OvDaemonNetworkOptions::nodeNameKey()), QStringLiteral("stage left"));
        settings.setConfigValue(QLatin1String(OvDaemonNetworkOptions::tcpPortKey()), QStringLiteral("many"));
    }
    home.handOver();
    ProgramRun daemon(home, daemonProgram,
               {"--discovery-targets", "127.0.0.1:19392,127.0.0.1:19393", "--tcp-port", "40391"});
    ASSERT_TRUE(daemon.waitForLog(startedLine)) << daemon.log().toStdString();
    EXPECT_TRUE(daemon.log().contains(QStringLiteral("setting DaemonTcpPort: \"many\" is not a port number")))
        << daemon.log().toStdString();
    EXPECT_TRUE(daemon.log().contains(QStringLiteral(
        "Peer network: discovery port 19391, discovery targets 127.0.0.1:19392,127.0.0.1:19393, "
        "node name \"stage left\", TCP port 40391")))
        << daemon.log().toStdString();
}

TEST(OvDaemonProcess, RefusedArgumentsEndTheDaemonBeforeItRegistersAnything)
{
    const QStringList cases[] = {
        {"--discovery-port", "0"},
        {"--discovery-targets", "localhost:19090"},
        {"--unknown"},
    };
    for (const QStringList &arguments : cases) {
        Home home;
        ProgramRun daemon(home, daemonProgram, arguments);
        ASSERT_TRUE(daemon.finish());
        EXPECT_EQ(daemon.exitCode(), 2) << daemon.log().toStdString();
        EXPECT_TRUE(daemon.log().contains(QStringLiteral("OvDaemon: "))) << daemon.log().toStdString();
        EXPECT_TRUE(autostartEntries(home).isEmpty());
    }
}

TEST(OvDaemonProcess, AsRootTheDaemonRefusesToRun)
{
    if (!runsAsRoot())
        GTEST_SKIP() << "needs root";
    Home home;
    ProgramRun daemon(home, daemonProgram, {}, {}, true);
    ASSERT_TRUE(daemon.finish());
    EXPECT_EQ(daemon.exitCode(), 1);
    EXPECT_TRUE(daemon.log().contains(QStringLiteral("OvDaemon does not run as root"))) << daemon.log().toStdString();
    EXPECT_FALSE(QFile::exists(home.lockFile()));
    EXPECT_TRUE(autostartEntries(home).isEmpty());
}

TEST(OvDaemonProcess, WithoutADisplayTheDaemonStillRuns)
{
    Home home;
    ProgramRun daemon(home, daemonProgram, {}, [](QProcessEnvironment &env) {
        for (const char *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(variable));
    });
    ASSERT_TRUE(daemon.waitForLog(startedLine)) << daemon.log().toStdString();
    EXPECT_TRUE(daemon.running());
}

TEST(OvDaemonProcess, ADeletedLockIsTakenAgainAndAGoneRuntimeFolderEndsTheDaemon)
{
    Home home;
    ProgramRun daemon(home, daemonProgram, {});
    ASSERT_TRUE(daemon.waitForLog(startedLine)) << daemon.log().toStdString();
    ASSERT_TRUE(QFile::remove(home.lockFile()));
    ASSERT_TRUE(daemon.waitForLog(QStringLiteral("had gone; it is taken again"), 20000)) << daemon.log().toStdString();
    EXPECT_TRUE(QFile::exists(home.lockFile()));
    {
        ProgramRun second(home, daemonProgram, {});
        ASSERT_TRUE(second.finish());
        EXPECT_EQ(second.exitCode(), 255) << "the lock taken again still guards";
    }

    ASSERT_TRUE(QDir(home.runtimeFolder()).removeRecursively());
    ASSERT_TRUE(daemon.finish(20000)) << daemon.log().toStdString();
    EXPECT_EQ(daemon.exitCode(), 0);
    EXPECT_TRUE(daemon.log().contains(QStringLiteral("this one ends"))) << daemon.log().toStdString();
}
