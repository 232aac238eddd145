// The tray's first entry as the daemon installs it: it starts the main
// program built beside the daemon (read from the process list), and a
// second click starts no second one, since the program keeps to one
// instance itself.
#include "OvDaemonRun.h"

#include "app/OvDaemonSystemActions.h"
#include "app/OvSystemTray.h"

#include "support/OvWaitUntil.h"

#include <QAction>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace DaemonTrayHostTests {

using namespace OvDaemonTest;

TEST(OvDaemonTray, OpenTheMainWindowStartsTheHostOnceHoweverOftenItIsClicked)
{
    // The programs started inherit this runtime folder: the process list
    // tells them from everyone else's by it.
    QTemporaryDir runtime;
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString host = programPath(QStringLiteral("Orvane"));

    OvSystemTray::Programs programs;
    programs.mainProgram = host;
    QList<bool> started;
    programs.start = [&](const QString &path) {
        started << startProgramAsUser(path);
        return started.last();
    };
    OvSystemTray tray(programs);
    QAction *open = tray.entries().value(0);
    ASSERT_TRUE(open && open->isEnabled());

    open->trigger();
    QList<qint64> hosts;
    ASSERT_TRUE(OvTest::waitUntil([&] { return (hosts = processesOf(host, runtime.path())).size() == 1; }, 60000));
    // Let the first take its single-instance lock before the second click.
    QThread::sleep(5);
    open->trigger();
    QThread::sleep(10);
    EXPECT_EQ(started, (QList<bool>{true, true})) << "both clicks started the program";
    EXPECT_EQ(processesOf(host, runtime.path()), hosts);

    for (qint64 pid : processesOf(host, runtime.path()))
        ::kill(pid_t(pid), SIGKILL);
    OvTest::waitUntil([&] { return processesOf(host, runtime.path()).isEmpty(); }, 10000);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

} // namespace DaemonTrayHostTests
