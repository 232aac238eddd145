// The daemon and the main program of one machine, each a process of its
// own, find each other over the daemon link: read from what each of them
// logs, as the other process's words reach it.
#include "OvDaemonRun.h"

#include "support/OvWaitUntil.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace DaemonLinkProcessTests {

using namespace OvDaemonTest;

// The pid the daemon took from the socket for the main program it linked
// to, from its n-th "Main program pid" line (the answer to 13002); -1 when
// there is none yet.
qint64 linkedPid(ProgramRun &daemon, int nth = 0)
{
    static const QRegularExpression line(QStringLiteral("Main program pid (\\d+) path"));
    auto match = line.globalMatch(daemon.log());
    for (int i = 0; match.hasNext(); ++i) {
        const auto found = match.next();
        if (i == nth)
            return found.captured(1).toLongLong();
    }
    return -1;
}

TEST(OvDaemonLinkProcess, TheProgramAndItsDaemonLinkAndLinkAgainAfterTheDaemonDies)
{
    Home home;
    const QString daemonProgram = QStringLiteral("OvDaemon");
    auto daemon = std::make_unique<ProgramRun>(home, daemonProgram, QStringList());
    ASSERT_TRUE(daemon->waitForLog(QStringLiteral("runs as user"))) << daemon->log().toStdString();

    // The program connects to the listening daemon; both see the link come
    // up: the daemon logs it, and the program answers it with its identity.
    ProgramRun host(home, QStringLiteral("Orvane"), {});
    ASSERT_TRUE(daemon->waitForLog(QStringLiteral("Main program pid"), 90000))
        << daemon->log().toStdString() << host.log().toStdString();
    EXPECT_TRUE(daemon->log().contains(QStringLiteral("The main program is linked, pid ")
                                       + QString::number(host.pid())))
        << daemon->log().toStdString();
    // Who the program is comes from the socket: its real process id.
    EXPECT_EQ(linkedPid(*daemon), host.pid()) << daemon->log().toStdString();
    EXPECT_FALSE(host.log().contains(QStringLiteral("Daemon started:"))) << host.log().toStdString();
    // The program's status manager heard the link come up and asks for the
    // daemon's reports.
    EXPECT_TRUE(daemon->waitForLog(QStringLiteral("The main program asks for the status reports"), 30000))
        << daemon->log().toStdString();

    // The daemon is killed: the program listens again, and a new daemon
    // links to it.
    ::kill(pid_t(daemon->pid()), SIGKILL);
    ASSERT_TRUE(daemon->finish());
    daemon = std::make_unique<ProgramRun>(home, daemonProgram, QStringList());
    ASSERT_TRUE(daemon->waitForLog(QStringLiteral("Main program pid"), 60000))
        << daemon->log().toStdString() << host.log().toStdString();
    EXPECT_EQ(linkedPid(*daemon), host.pid());

    if (runsAsRoot()) {
        // This test runs as root, the programs as another user: its
        // connection is refused and logged by the side that listens. That
        // is the program when the new daemon found it listening again, or
        // the daemon when it came first and the program joined it.
        QLocalSocket intruder;
        intruder.connectToServer(home.runtimeFolder() + QStringLiteral("/OrvaneY4_DaemonLib"));
        ASSERT_TRUE(intruder.waitForConnected(5000)) << intruder.errorString().toStdString();
        const QString refused = QStringLiteral("of another user");
        QElapsedTimer waited;
        waited.start();
        while (!host.waitForLog(refused, 100) && !daemon->waitForLog(refused, 100) && waited.elapsed() < 20000) {
        }
        ASSERT_TRUE(host.log().contains(refused) || daemon->log().contains(refused))
            << host.log().toStdString() << daemon->log().toStdString();
        EXPECT_TRUE(intruder.state() == QLocalSocket::UnconnectedState || intruder.waitForDisconnected(5000));
        // The daemon's link stayed.
        EXPECT_FALSE(daemon->log().contains(QStringLiteral("The main program's link dropped")))
            << daemon->log().toStdString();
    }
    EXPECT_TRUE(host.terminate());
    EXPECT_TRUE(daemon->terminate());
    endMainPrograms(home);
}

} // namespace DaemonLinkProcessTests
