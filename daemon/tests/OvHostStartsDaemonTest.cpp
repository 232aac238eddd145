// The main program, whose daemon link is down, starts the daemon built
// beside it: read from the process list, not from anything the window says.
#include "OvDaemonRun.h"

#include "support/OvWaitUntil.h"

#include <gtest/gtest.h>

using namespace OvDaemonTest;

TEST(OvHostStartsDaemon, TheMainProgramStartsTheDaemonBesideIt)
{
    Home home;
    const QString daemon = programPath(QStringLiteral("OvDaemon"));
    ASSERT_TRUE(processesOf(daemon, home.runtimeFolder()).isEmpty());
    ProgramRun host(home, QStringLiteral("Orvane"), {});
    ASSERT_TRUE(host.waitForLog(QStringLiteral("Daemon started:"), 90000)) << host.log().toStdString();
    EXPECT_TRUE(host.log().contains(QStringLiteral("Daemon started: ") + QFileInfo(daemon).absoluteFilePath()))
        << host.log().toStdString();

    QList<qint64> daemons;
    ASSERT_TRUE(OvTest::waitUntil([&] {
        daemons = processesOf(daemon, home.runtimeFolder());
        return !daemons.isEmpty();
    }));
    ASSERT_EQ(daemons.size(), 1);
    // It is the first instance: it took the lock and stays.
    ASSERT_TRUE(OvTest::waitUntil([&] {
        return fileText(home.lockFile()).startsWith(QByteArray::number(daemons.first()) + '\n');
    })) << fileText(home.lockFile()).constData();
    QThread::msleep(500);
    EXPECT_EQ(processesOf(daemon, home.runtimeFolder()), daemons);
    EXPECT_TRUE(host.terminate());
    ::kill(pid_t(daemons.first()), SIGTERM);
    EXPECT_TRUE(OvTest::waitUntil([&] { return processesOf(daemon, home.runtimeFolder()).isEmpty(); }));
    endMainPrograms(home);
}
