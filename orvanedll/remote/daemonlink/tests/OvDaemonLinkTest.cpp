#include "OvDaemonLinkTestSupport.h"

#include "remote/daemonlink/OvDaemonNetwork.h"
#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

#include "invoker/InvokerHelper.h"
#include "network/link/OvRequestSequence.h"
#include "support/OvLogCapture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace DaemonLinkTests {

using DaemonLinkTest::LinkBus;
using DaemonLinkTest::RawPeer;
using OvDaemonLib::OvDaemonLinkRecords;
using OvDaemonLib::OvDaemonNetwork;
using OvDaemonLib::OvDaemonOrvaneNetwork;
using OvTest::turnEventsUntil;

class DaemonLink : public ::testing::Test
{
protected:
    DaemonLinkTest::SocketFolder sockets;
    QString name = sockets.name();
};

TEST_F(DaemonLink, TheFirstSideListensTheSecondConnectsAndBothPostTheLinkState)
{
    OvDaemonOrvaneNetwork first(name);
    LinkBus firstBus(&first, {});
    first.start();
    ASSERT_TRUE(turnEventsUntil([&] { return first.endpoint()->isListening(); }, 5000));
    EXPECT_FALSE(first.isConnected());

    OvDaemonOrvaneNetwork second(name);
    LinkBus secondBus(&second, {});
    second.start();
    ASSERT_TRUE(turnEventsUntil([&] { return firstBus.isUp() && secondBus.isUp(); }, 5000));
    EXPECT_TRUE(first.isConnected());
    EXPECT_TRUE(second.isConnected());
    EXPECT_FALSE(second.endpoint()->isListening());
    // Each side knows the other by the socket's credentials.
    EXPECT_EQ(first.peerProcessId(), QCoreApplication::applicationPid());
    EXPECT_EQ(second.peerProcessId(), QCoreApplication::applicationPid());
    EXPECT_EQ(firstBus.strays + secondBus.strays, 0);
}

TEST_F(DaemonLink, ACommandArrivesOnTheBusUnderItsTypeWithItsPack)
{
    OvDaemonOrvaneNetwork daemon(name);
    LinkBus daemonBus(&daemon, {13002, 13003});
    daemon.start();
    OvDaemonOrvaneNetwork program(name);
    LinkBus programBus(&program, {13005});
    program.start();
    ASSERT_TRUE(turnEventsUntil([&] { return daemonBus.isUp() && programBus.isUp(); }, 5000));

    OvDataPack identity;
    identity.setValue("pid", qint64(4711));
    identity.setValue("appFilePath", "/opt/orvane/Orvane");
    program.sendCommand(13002, identity);
    program.sendCommand(13003, OvDataPack());
    OvDataPack report;
    report.appendChild(OvDataPack());
    daemon.sendCommand(13005, report);
    ASSERT_TRUE(turnEventsUntil([&] { return daemonBus.commands.size() == 2 && programBus.commands.size() == 1; },
                                5000));
    EXPECT_EQ(daemonBus.commands[0].type, 13002);
    EXPECT_EQ(daemonBus.commands[0].pack.value("appFilePath").toString(), "/opt/orvane/Orvane");
    EXPECT_EQ(daemonBus.commands[1].type, 13003);
    EXPECT_EQ(programBus.commands[0].type, 13005);
    EXPECT_EQ(programBus.commands[0].pack.childCount(), 1);
    EXPECT_EQ(daemonBus.strays + programBus.strays, 0);
}

TEST_F(DaemonLink, CommandsReachTheOwnersThreadWhileTheLinkThreadIsHeld)
{
    OvDaemonOrvaneNetwork daemon(name);
    LinkBus daemonBus(&daemon, {13003, 13005});
    daemon.start();
    OvDaemonOrvaneNetwork program(name);
    program.start();
    ASSERT_TRUE(turnEventsUntil([&] { return daemonBus.isUp() && program.isConnected(); }, 5000));
    // The daemon's link thread is held, as a second-long connect wait holds
    // it: what arrives is read and posted on the owner's thread all the same.
    QSemaphore held, go;
    QMetaObject::invokeMethod(daemon.endpoint(), [&] {
        held.release();
        go.tryAcquire(1, 60000);
    });
    ASSERT_TRUE(held.tryAcquire(1, 5000));
    program.sendCommand(13003, OvDataPack());
    OvDataPack report;
    report.appendChild(OvDataPack());
    program.sendCommand(13005, report);
    const bool arrived = turnEventsUntil([&] { return daemonBus.commands.size() == 2; }, 20000);
    go.release();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(daemonBus.commands[0].type, 13003);
    EXPECT_EQ(daemonBus.commands[1].pack.childCount(), 1);
    EXPECT_EQ(daemonBus.states, QList<bool>({true}));
}

TEST_F(DaemonLink, WhenThePeerGoesTheLinkPostsFalseListensAgainAndANewPeerReconnects)
{
    OvDaemonOrvaneNetwork program(name);
    LinkBus programBus(&program, {});
    program.start();
    {
        OvDaemonOrvaneNetwork daemon(name);
        daemon.start();
        ASSERT_TRUE(turnEventsUntil([&] { return programBus.isUp(); }, 5000));
        daemon.close();
    }
    ASSERT_TRUE(turnEventsUntil([&] { return !programBus.isUp(); }, 5000));
    EXPECT_EQ(programBus.states, QList<bool>({true, false}));
    ASSERT_TRUE(turnEventsUntil([&] { return program.endpoint()->isListening(); }, 5000));
    EXPECT_EQ(program.peerProcessId(), -1);

    OvDaemonOrvaneNetwork daemon(name);
    daemon.start();
    ASSERT_TRUE(turnEventsUntil([&] { return programBus.isUp(); }, 5000));
    EXPECT_EQ(programBus.states, QList<bool>({true, false, true}));
}

// The socket address of a link's name; false when the name is too long.
bool addressOf(const QString &name, sockaddr_un &address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

TEST_F(DaemonLink, AStaleSocketFileIsRemovedAndListenedOn)
{
    // A socket bound and closed without removal, as a killed listener leaves it.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(stale, 0);
    sockaddr_un address{};
    ASSERT_TRUE(addressOf(name, address));
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(stale);
    ASSERT_TRUE(QFileInfo::exists(name));

    OvDaemonOrvaneNetwork program(name);
    program.start();
    ASSERT_TRUE(turnEventsUntil([&] { return program.endpoint()->isListening(); }, 5000));
    RawPeer peer;
    EXPECT_TRUE(peer.connectTo(name));
}

TEST_F(DaemonLink, StopSaysTheProgramQuitsThenEndsTheLink)
{
    OvDaemonOrvaneNetwork daemon(name);
    LinkBus daemonBus(&daemon, {13006});
    daemon.start();
    OvDaemonOrvaneNetwork program(name);
    program.start();
    // Both ends up: the program sends its quit only on a link it has taken.
    ASSERT_TRUE(turnEventsUntil([&] { return daemonBus.isUp() && program.isConnected(); }, 5000));
    program.stop();
    EXPECT_FALSE(program.isConnected());
    EXPECT_EQ(program.endpoint(), nullptr);
    ASSERT_TRUE(turnEventsUntil([&] { return !daemonBus.isUp(); }, 5000));
    ASSERT_EQ(daemonBus.commands.size(), 1);
    EXPECT_EQ(daemonBus.commands[0].type, 13006);

    // Not connected: nothing is sent, and the thread still ends.
    OvDaemonOrvaneNetwork alone(sockets.name("other"));
    alone.start();
    alone.stop();
    EXPECT_EQ(alone.endpoint(), nullptr);
    alone.stop();
}

TEST_F(DaemonLink, RecordsSplitOrJoinedInReadsAreEachHandledOnceInOrder)
{
    OvDaemonNetwork link(name);
    LinkBus bus(&link, {13010, 13011});
    link.start();
    ASSERT_TRUE(link.isListening());
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(name));
    ASSERT_TRUE(turnEventsUntil([&] { return bus.isUp(); }, 5000));

    const auto command = [](int type, int progress) {
        OvDataPack pack;
        pack.setValue("progress", progress);
        return OvRecordEnvelope::wrap(
            OvDaemonLinkRecords::write(OvDaemonLinkRecords::Command{type, OvDataPack::toByteArray(pack)}));
    };
    // The link state is never taken from the wire.
    peer.sendBytes(command(13001, 0));
    peer.sendBytes(command(13010, 1) + command(13010, 2));
    const QByteArray split = command(13011, 3);
    peer.sendBytes(split.left(5));
    ASSERT_TRUE(turnEventsUntil([&] { return bus.commands.size() == 2; }, 5000));
    peer.sendBytes(split.mid(5));
    ASSERT_TRUE(turnEventsUntil([&] { return bus.commands.size() == 3; }, 5000));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bus.commands[i].pack.value("progress").toInt(), i + 1);
    EXPECT_EQ(bus.commands[2].type, 13011);
    EXPECT_EQ(bus.states, QList<bool>{true});
    EXPECT_EQ(bus.strays, 0);
}

TEST_F(DaemonLink, ARequestOfAnUnregisteredTypeIsAnsweredWithItsSequenceAndType)
{
    OvDaemonNetwork link(name);
    link.start();
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(name));
    peer.send(OvDaemonLinkRecords::write(
        OvDaemonLinkRecords::Request{4242, 13020, OvDataPack::toByteArray(OvDataPack()), 1000, QTime::currentTime()}));
    const QByteArray record = peer.nextRecord();
    ASSERT_FALSE(record.isEmpty());
    OvDaemonLinkRecords::Reply reply;
    ASSERT_TRUE(OvDaemonLinkRecords::read(record, reply));
    EXPECT_EQ(reply.sequence, 4242);
    EXPECT_EQ(reply.type, 13020);
    EXPECT_FALSE(reply.result.isValid());
    // The text, which the reader skips, follows the time in the record.
    QDataStream stream(record);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    qint32 kind, sequence, type;
    QVariant result;
    QTime sentAt;
    QString text;
    stream >> kind >> sequence >> type >> result >> sentAt >> text;
    EXPECT_EQ(text, QStringLiteral("未注册消息类型，无法处理请求"));
}

TEST_F(DaemonLink, RequestsCarryWrappingSequencesAndEndWhenTheLinkDrops)
{
    QLocalServer server;
    ASSERT_TRUE(server.listen(name));
    OvDaemonNetwork link(name);
    link.start();
    ASSERT_TRUE(server.waitForNewConnection(2000));
    QLocalSocket *raw = server.nextPendingConnection();
    ASSERT_TRUE(raw);

    OvRequestSequence::setCounter(999997);
    auto first = QSharedPointer<OvDaemonLib::OvNetFuture>::create(60000);
    auto second = QSharedPointer<OvDaemonLib::OvNetFuture>::create(60000);
    link.sendRequest(first, 13020, OvDataPack());
    link.sendRequest(second, 13021, OvDataPack());
    OvEnvelopeReader reader;
    QList<OvDaemonLinkRecords::Request> requests;
    ASSERT_TRUE(turnEventsUntil([&] {
        reader.append(raw->readAll());
        QByteArray record;
        while (reader.next(&record) == OvEnvelopeReader::Status::Record) {
            OvDaemonLinkRecords::Request request;
            if (OvDaemonLinkRecords::read(record, request))
                requests.append(request);
        }
        return requests.size() == 2;
    }, 5000));
    EXPECT_EQ(requests[0].sequence, 999999);
    EXPECT_EQ(requests[1].sequence, 1);
    EXPECT_EQ(requests[0].waitMs, 60000);

    // The reply to the first finishes it; the second ends with the link.
    raw->write(OvRecordEnvelope::wrap(
        OvDaemonLinkRecords::write(OvDaemonLinkRecords::Reply{999999, 13020, 17, QTime::currentTime(), {}})));
    raw->flush();
    ASSERT_TRUE(turnEventsUntil([&] { return first->isFinished(); }, 5000));
    EXPECT_EQ(first->result().toInt(), 17);
    raw->abort();
    ASSERT_TRUE(turnEventsUntil([&] { return second->isFinished(); }, 5000));
    EXPECT_TRUE(OvDaemonLib::OvNetFuture::isTimeout(second->result()));
}

TEST_F(DaemonLink, APeerThatNeverEndsARecordLosesTheConnection)
{
    OvDaemonNetwork link(name);
    LinkBus bus(&link, {});
    link.start();
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(name));
    ASSERT_TRUE(turnEventsUntil([&] { return bus.isUp(); }, 5000));
    OvTest::LogCapture log;
    peer.sendBytes(QByteArray(OvDaemonNetwork::maxRecordBytes * 2, 'A'));
    ASSERT_TRUE(turnEventsUntil([&] { return peer.socket.state() == QLocalSocket::UnconnectedState; }, 10000));
    ASSERT_TRUE(turnEventsUntil([&] { return !bus.isUp() && link.isListening(); }, 5000));
    // A well-behaved peer is served again.
    RawPeer next;
    ASSERT_TRUE(next.connectTo(name));
    EXPECT_TRUE(turnEventsUntil([&] { return bus.isUp(); }, 5000));
}

TEST_F(DaemonLink, CommandsBeyondWhatTheSocketTakesAtOnceArriveWholeAndInOrder)
{
    // Each command is larger than the socket's buffer, so most of every
    // burst waits for the link thread and later commands queue behind it.
    OvDaemonOrvaneNetwork daemon(name);
    LinkBus daemonBus(&daemon, {13005});
    daemon.start();
    OvDaemonOrvaneNetwork program(name);
    LinkBus programBus(&program, {});
    program.start();
    // Both ends up: a command sent before the program's own end has seen its
    // connection is not sent at all.
    ASSERT_TRUE(turnEventsUntil([&] { return daemonBus.isUp() && programBus.isUp(); }, 5000));
    constexpr int count = 24;
    const QString filler(150 * 1024, QLatin1Char('r'));
    for (int i = 0; i < count; ++i) {
        OvDataPack pack;
        pack.setValue("index", i);
        pack.setValue("filler", filler);
        program.sendCommand(13005, pack);
    }
    ASSERT_TRUE(turnEventsUntil([&] { return daemonBus.commands.size() == count; }, 20000))
        << daemonBus.commands.size();
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(daemonBus.commands[i].pack.value("index").toInt(), i);
        EXPECT_EQ(daemonBus.commands[i].pack.value("filler").toString().size(), filler.size()) << i;
    }
}

TEST_F(DaemonLink, APeerThatStopsReadingIsDroppedOnceTheWaitingWritesPassTheirBound)
{
    OvDaemonNetwork link(name);
    LinkBus bus(&link, {});
    link.start();
    // A peer that connects and never reads: what the socket does not take
    // waits in the link, up to its bound.
    const int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_un address{};
    ASSERT_TRUE(addressOf(name, address));
    ASSERT_EQ(::connect(silent, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_TRUE(turnEventsUntil([&] { return bus.isUp(); }, 5000));
    OvTest::LogCapture log;
    const QByteArray payload(OvDaemonNetwork::maxRecordBytes / 2, 'x');
    // Some 130 MiB of records, twice the bound, unless the link gives up first.
    for (int i = 0; i < 200 && link.isConnected(); ++i) {
        link.sendCommandBytes(12345, payload);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(turnEventsUntil([&] { return !bus.isUp(); }, 10000));
    EXPECT_FALSE(log.linesContaining("takes nothing").isEmpty()) << log.lines().join('\n').toStdString();
    ::close(silent);
    // A well-behaved peer is served again.
    RawPeer next;
    ASSERT_TRUE(next.connectTo(name));
    EXPECT_TRUE(turnEventsUntil([&] { return bus.isUp(); }, 5000));
}

TEST_F(DaemonLink, AProcessOfAnotherUserIsRefusedAndLogged)
{
    if (geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "needs root and setpriv to run a process as another user";
    // A folder the other user can reach.
    QTemporaryDir open(QStringLiteral("/tmp/ov-daemon-link-XXXXXX"));
    const QString name = open.path() + QStringLiteral("/OrvaneY4_DaemonLib");
    OvDaemonNetwork link(name);
    LinkBus bus(&link, {});
    link.start();
    ASSERT_TRUE(link.isListening());
    // Open the folder and the socket to everyone, so that only the link's
    // own check stands between the other user and the link.
    QFile::setPermissions(open.path(), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(name, QFileDevice::Permissions(0x7777));
    OvTest::LogCapture log;
    QProcess other;
    other.start("setpriv", {"--reuid", "nobody", "--regid", "nogroup", "--clear-groups", "/usr/bin/python3", "-c",
                            "import socket,sys\n"
                            "s=socket.socket(socket.AF_UNIX)\n"
                            "s.connect(sys.argv[1])\n"
                            "s.settimeout(10)\n"
                            "sys.exit(0 if s.recv(1)==b'' else 3)\n",
                            name});
    ASSERT_TRUE(turnEventsUntil([&] { return other.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_TRUE(bus.states.isEmpty());
    EXPECT_FALSE(link.isConnected());
    EXPECT_FALSE(log.linesContaining("another user").isEmpty()) << log.lines().join('\n').toStdString();
}

TEST_F(DaemonLink, ARegisteredRequestIsAnsweredOnTheMainThreadWhileTheAskerWaits)
{
    constexpr int echoType = 13090;
    // The main thread's invoker, ready as the library makes it on loading.
    InvokerHelper::initOnLoad();
    OvDaemonNetwork::requestHandlers().insert(echoType, [](OvDataPack pack) {
        return QVariant(pack.value("n").toInt() * 2);
    });
    OvDaemonOrvaneNetwork daemon(name);
    OvDaemonOrvaneNetwork program(name);
    LinkBus programBus(&program, {});
    EXPECT_FALSE(program.sendRequest(echoType, OvDataPack(), 1000).isValid());
    daemon.start();
    program.start();
    ASSERT_TRUE(turnEventsUntil([&] { return daemon.isConnected() && program.isConnected(); }, 5000));
    OvDataPack pack;
    pack.setValue("n", 21);
    EXPECT_EQ(program.sendRequest(echoType, pack, 5000).toInt(), 42);
    // Without a handler the answer is the empty one.
    EXPECT_FALSE(program.sendRequest(echoType + 1, pack, 5000).isValid());
    OvDaemonNetwork::requestHandlers().remove(echoType);
}

} // namespace DaemonLinkTests
