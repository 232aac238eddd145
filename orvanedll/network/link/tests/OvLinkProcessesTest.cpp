#include "OvLinkPeerProcess.h"

#include "network/link/OvNetFuture.h"

#include "support/OvLogCapture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <signal.h>

using namespace LinkTest;

namespace {

QVariant answerOf(const QSharedPointer<OvNetFuture> &future)
{
    finishes(future, future->waitTime() + 2000);
    return future->result();
}

// Starts the peer program with the secret and waits for its channel.
OvConnection *joined(Listener &station, PeerProcess &peer, const QString &peerSecret, size_t index = 0)
{
    peer.start({QStringLiteral("answer"), QString::number(station.port()), peerSecret});
    return station.opened(index);
}

} // namespace

TEST(OvLinkProcessesTest, EveryKindOfRequestIsAnsweredAcrossTheSocket)
{
    Listener station;
    PeerProcess peer;
    OvConnection *link = joined(station, peer, QString::fromUtf8(secret));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->isProven());

    OvDataPack text;
    OvDataPack::pack(text, QStringLiteral("hello"));
    EXPECT_EQ(answerOf(ask(link, 19101, text)).toString(), QStringLiteral("echo: hello"));
    // The registry's rules: this station's own request and a higher rank's
    // are refused to the peer.
    const auto hereOnly = ask(link, 19102);
    const auto higherOnly = ask(link, 19105);
    EXPECT_FALSE(answerOf(hereOnly).isValid());
    EXPECT_TRUE(hereOnly->isAnswered());
    EXPECT_FALSE(answerOf(higherOnly).isValid());
    // Unknown at once; a readiness poll that turns true; one that never does.
    const auto unknown = ask(link, 10000, {}, false, 8000);
    EXPECT_FALSE(answerOf(unknown).isValid());
    EXPECT_LT(unknown->elapsedMs(), 2000);
    const auto ready = ask(link, 19103, {}, true, 3000);
    EXPECT_EQ(answerOf(ready), QVariant(true));
    // Long enough for the full reply margin: a loaded peer's false came
    // after a 500 ms future's own timer.
    const auto never = ask(link, 19104, {}, true, 1500);
    EXPECT_EQ(answerOf(never), QVariant(false));
    // The connection's own requests.
    EXPECT_EQ(answerOf(ask(link, -5)), QVariant(2));
    QSignalSpy built(link, &OvConnection::buildDone);
    link->changeRelationShip(true, OvNetData::Slave);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return built.count() == 1; }, 5000));
    EXPECT_EQ(link->relationShip(), OvConnection::BuiltHere);
    // Commands both ways.
    OvDataPack value;
    OvDataPack::pack(value, 5);
    link->sendCommand(7, value);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !station.owner.commands.empty(); }, 5000));
    EXPECT_EQ(station.owner.commands.front().type, 1007);
    EXPECT_EQ(station.owner.commands.front().pack.value(OvDataPack::positionalKey(0)).toInt(), 5);
}

TEST(OvLinkProcessesTest, AKilledPeerTurnsEveryPendingRequestIntoTimeout)
{
    Listener station;
    PeerProcess peer;
    OvConnection *link = joined(station, peer, QString::fromUtf8(secret));
    ASSERT_TRUE(link);
    std::vector<QSharedPointer<OvNetFuture>> pending;
    for (int type : {19104, 19106, 19107})
        pending.push_back(ask(link, type, {}, true, 30000));
    OvTest::turnEventsUntil([] { return false; }, 200);
    ::kill(pid_t(peer.process->processId()), SIGKILL);
    for (const auto &future : pending) {
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return future->isFinished(); }, 5000));
        EXPECT_TRUE(OvNetFuture::isTimeout(future->result()));
        EXPECT_LT(future->elapsedMs(), 10000);
    }
}

TEST(OvLinkProcessesTest, APeerWithoutTheSecretAndAFloodAreClosedWhileTheFirstGoesOn)
{
    Listener station;
    PeerProcess proven;
    OvConnection *first = joined(station, proven, QString::fromUtf8(secret));
    ASSERT_TRUE(first);

    OvTest::LogCapture log;
    PeerProcess stranger;
    stranger.start({QStringLiteral("answer"), QString::number(station.port()), QStringLiteral("wrong")});
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return !log.linesContaining(QStringLiteral("did not prove the station secret")).isEmpty(); }, 10000));
    EXPECT_FALSE(log.linesContaining(QStringLiteral("Station link from 127.0.0.1:")).isEmpty());
    // Refused, the stranger's own connection ends, and so does the program.
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return stranger.process->state() == QProcess::NotRunning; }, 15000));

    // 70 MiB without an end mark.
    QProcess flood;
    flood.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import socket,sys\n"
                                "s=socket.create_connection(('127.0.0.1',int(sys.argv[1])))\n"
                                "chunk=b'A'*(1<<20)\n"
                                "try:\n"
                                "  for i in range(70): s.sendall(chunk)\n"
                                "except OSError: pass\n"),
                 QString::number(station.port())});
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] { return !log.linesContaining(QStringLiteral("without ending a record")).isEmpty(); }, 30000));
    flood.waitForFinished(10000);

    OvDataPack text;
    OvDataPack::pack(text, QStringLiteral("still"));
    ASSERT_TRUE(first == station.connections[0]);
    EXPECT_EQ(answerOf(ask(first, 19101, text)).toString(), QStringLiteral("echo: still"));
}
