// Cores of the peer network talking over real sockets on 127.0.0.1: the
// opening of the three channels, the heart beats and what they report, the
// requests to several peers, and what a core refuses from the network.
#include "OvPeerCoreTestSupport.h"

#include "core/OvPeerWire.h"
#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"
#include "network/link/OvConnection.h"
#include "network/link/OvLinkHandshake.h"
#include "network/link/OvNetFuture.h"
#include "support/OvLogCapture.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

using namespace OvPeerTest;

namespace {

constexpr int setUpMs = 8000;

bool allComplete(const std::vector<std::unique_ptr<OvClient>> &cores)
{
    for (const auto &core : cores)
        if (core->connectedKeys().size() != int(cores.size()) - 1)
            return false;
    return true;
}

// A peer written by hand: it passes the gate of a core with the secret it
// is given and then speaks on the channel as the test says.
class HandPeer
{
public:
    explicit HandPeer(const OvClient &core) { socket.connectToHost(QHostAddress::LocalHost, core.serverPort()); }

    bool passGate(const QByteArray &key)
    {
        if (!QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 3000))
            return false;
        OvLinkHandshake handshake(OvLinkHandshake::Side::Connecting, key, true);
        socket.write(OvRecordEnvelope::wrap(handshake.hello()));
        while (handshake.outcome() == OvLinkHandshake::Outcome::Pending) {
            QByteArray record;
            if (!nextRecord(&record))
                return false;
            QByteArray answer;
            handshake.take(record, &answer, nullptr);
            if (!answer.isEmpty())
                socket.write(OvRecordEnvelope::wrap(answer));
        }
        socket.flush();
        return handshake.outcome() != OvLinkHandshake::Outcome::Refused;
    }

    bool nextRecord(QByteArray *record)
    {
        // The core runs on this thread: wait with its events running.
        return QTest::qWaitFor([this, record] {
            reader.append(socket.readAll());
            return reader.next(record) == OvEnvelopeReader::Status::Record;
        }, 3000);
    }

    // Whether the core closed the channel within the time.
    bool closedWithin(int ms)
    {
        return QTest::qWaitFor([this] {
            socket.readAll();
            return socket.state() != QAbstractSocket::ConnectedState;
        }, ms);
    }

    QTcpSocket socket;
    OvEnvelopeReader reader;
};

OvNetData handRecord(quint16 port, const QString &name)
{
    OvNetData record;
    record.magic = OvNetData::daemonMagic;
    record.name = name;
    record.address = QHostAddress(QHostAddress::LocalHost);
    record.role = 0;
    record.identifier = QStringLiteral("Orvane Y4");
    record.version = QStringLiteral("5.1.0");
    record.port = port;
    record.broadcast = QHostAddress(QStringLiteral("127.255.255.255"));
    record.instanceText = QStringLiteral("{hand}");
    return record;
}

} // namespace

TEST(OvClient, TwoCoresOpenTheThreeChannelsAndEachReportsThePeerOnce)
{
    BusRecorder bus;
    auto cores = startCores(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return allComplete(cores); }, setUpMs));
    // A late second report would come within the next ticks.
    QTest::qWait(2500);
    EXPECT_EQ(bus.completeFor(keyOf(*cores[0])), 1);
    EXPECT_EQ(bus.completeFor(keyOf(*cores[1])), 1);
    for (int i = 0; i < 2; ++i) {
        const OvClient &other = *cores[1 - i];
        EXPECT_EQ(cores[i]->connectedKeys(), QStringList{keyOf(other)});
        // Every channel proved the secret.
        EXPECT_EQ(cores[i]->connectionNames(), QStringList{keyOf(other)});
        OvNetData seen;
        ASSERT_TRUE(cores[i]->nodeData(keyOf(other), seen));
        EXPECT_EQ(seen.name, QStringLiteral("node %1").arg(1 - i));
        EXPECT_EQ(seen.port, other.serverPort());
        EXPECT_EQ(seen.version, QStringLiteral("5.1.0"));
    }
}

TEST(OvClient, ThreeCoresOnOneAddressConnectPairwise)
{
    BusRecorder bus;
    auto cores = startCores(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return allComplete(cores); }, setUpMs));
    QTest::qWait(200);
    for (const auto &core : cores)
        EXPECT_EQ(bus.completeFor(keyOf(*core)), 2) << keyOf(*core).toStdString();
}

TEST(OvClient, ACoreWithAnotherSecretGetsNoChannel)
{
    OvTest::LogCapture log;
    auto cores = startCores(2, {secret, QByteArrayLiteral("not the group's")});
    QTest::qWait(4500);
    EXPECT_TRUE(cores[0]->connectedKeys().isEmpty());
    EXPECT_TRUE(cores[1]->connectedKeys().isEmpty());
    const QStringList refused = log.linesContaining(QStringLiteral("did not prove the station secret"));
    ASSERT_FALSE(refused.isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(refused.first().contains(QStringLiteral("127.0.0.1:"))) << refused.first().toStdString();
}

TEST(OvClient, WithoutASecretCoresOnThisMachineStillConnect)
{
    auto cores = startCores(2, {QByteArray(), QByteArray()});
    EXPECT_EQ(cores[0]->serverAddress(), QHostAddress(QHostAddress::LocalHost));
    ASSERT_TRUE(QTest::qWaitFor([&] { return allComplete(cores); }, setUpMs));
    // Not proven: such peers are no station connections of the lock-step.
    EXPECT_TRUE(cores[0]->connectionNames().isEmpty());
}

TEST(OvClient, OnlyASoundDatagramFromTheAddressItNamesCreatesAConnection)
{
    const quint16 discovery = freeUdpPort();
    OvClient core(QStringLiteral("alone"), {}, options(discovery, {freeUdpPort()}));
    struct Case
    {
        const char *name;
        std::function<void(OvNetData &)> change;
        bool creates;
    };
    const Case cases[] = {
        {"a sound record", [](OvNetData &) {}, true},
        {"another address", [](OvNetData &r) { r.address = QHostAddress(QStringLiteral("127.0.0.2")); }, false},
        {"a station's magic", [](OvNetData &r) { r.magic = OvNetData::validMagic; }, false},
        {"another network", [](OvNetData &r) { r.broadcast = QHostAddress(QStringLiteral("10.255.255.255")); }, false},
        {"the core's own port", [&](OvNetData &r) { r.port = core.serverPort(); }, false},
    };
    quint16 port = 41000;
    for (const Case &c : cases) {
        OvNetData record = handRecord(++port, QStringLiteral("hand"));
        c.change(record);
        QUdpSocket sender;
        sender.writeDatagram(OvPeerWire::datagram(record), QHostAddress::LocalHost, discovery);
        const QString key = QStringLiteral("%1:Orvane Y4:%2").arg(record.address.toString()).arg(record.port);
        const QString ownKey = QStringLiteral("127.0.0.1:Orvane Y4:%1").arg(record.port);
        // A connection made comes quickly, but a loaded machine may take its
        // time; one refused is waited for half a second.
        const bool created = QTest::qWaitFor([&] { return core.hasConnection(key) || core.hasConnection(ownKey); },
                                             c.creates ? 10000 : 500);
        EXPECT_EQ(created, c.creates) << c.name;
    }
}

TEST(OvClient, AHeartBeatUpdatesOnlyItsOwnConnection)
{
    OvTest::LogCapture log;
    OvClient core(QStringLiteral("core"), {}, options(freeUdpPort(), {freeUdpPort()}));
    HandPeer first(core);
    HandPeer second(core);
    ASSERT_TRUE(first.passGate(secret));
    ASSERT_TRUE(second.passGate(secret));
    const OvNetData firstRecord = handRecord(41501, QStringLiteral("first"));
    const OvNetData secondRecord = handRecord(41502, QStringLiteral("second"));
    first.socket.write(OvPeerWire::firstMessage(firstRecord, OvPeerWire::HeartBeatMarker));
    second.socket.write(OvPeerWire::firstMessage(secondRecord, OvPeerWire::HeartBeatMarker));
    const QString firstKey = QStringLiteral("127.0.0.1:Orvane Y4:41501");
    const QString secondKey = QStringLiteral("127.0.0.1:Orvane Y4:41502");
    ASSERT_TRUE(QTest::qWaitFor([&] { return core.hasConnection(firstKey) && core.hasConnection(secondKey); }, 2000));

    // The first peer's channel carries a record of the second, then its own.
    OvNetData forged = secondRecord;
    forged.name = QStringLiteral("forged");
    first.socket.write(OvPeerWire::heartBeat(forged, true));
    OvNetData renamed = firstRecord;
    renamed.name = QStringLiteral("renamed");
    first.socket.write(OvPeerWire::heartBeat(renamed, false));
    OvNetData seen;
    ASSERT_TRUE(QTest::qWaitFor([&] { return core.nodeData(firstKey, seen) && seen.name == renamed.name; }, 2000));
    ASSERT_TRUE(core.nodeData(secondKey, seen));
    EXPECT_EQ(seen.name, QStringLiteral("second"));
    EXPECT_FALSE(log.linesContaining(QStringLiteral("carries ") + secondKey + QStringLiteral("; dropped")).isEmpty());
}

TEST(OvClient, AChannelThatDoesNotProveTheSecretOrOverrunsIsClosed)
{
    OvClient core(QStringLiteral("core"), {}, options(freeUdpPort(), {freeUdpPort()}));
    {
        HandPeer wrongSecret(core);
        EXPECT_FALSE(wrongSecret.passGate(QByteArrayLiteral("guess")));
        EXPECT_TRUE(wrongSecret.closedWithin(2000));
    }
    {
        HandPeer endless(core);
        ASSERT_TRUE(QTest::qWaitFor([&] { return endless.socket.state() == QAbstractSocket::ConnectedState; }, 2000));
        endless.socket.write(QByteArray(OvPeerWire::maxMessageBytes * 2, 'A'));
        EXPECT_TRUE(endless.closedWithin(3000));
    }
    {
        // Proven, then a first message naming another address.
        HandPeer elsewhere(core);
        ASSERT_TRUE(elsewhere.passGate(secret));
        OvNetData record = handRecord(41601, QStringLiteral("elsewhere"));
        record.address = QHostAddress(QStringLiteral("127.0.0.9"));
        elsewhere.socket.write(OvPeerWire::firstMessage(record, OvPeerWire::CommandMarker));
        EXPECT_TRUE(elsewhere.closedWithin(2000));
        EXPECT_FALSE(core.hasConnection(QStringLiteral("127.0.0.9:Orvane Y4")));
    }
}

TEST(OvClient, AChannelWithoutAFirstMessageIsClosedAfterTenSeconds)
{
    OvClient core(QStringLiteral("core"), {}, options(freeUdpPort(), {freeUdpPort()}));
    HandPeer mute(core);
    ASSERT_TRUE(mute.passGate(secret));
    EXPECT_FALSE(mute.closedWithin(8500));
    EXPECT_TRUE(mute.closedWithin(3000));
}

TEST(OvClient, PublishedDataReachesThePeerOnceAndANewNodeTextIsReported)
{
    BusRecorder bus;
    auto cores = startCores(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return allComplete(cores); }, setUpMs));
    QTest::qWait(1200);
    EXPECT_TRUE(bus.entries.isEmpty());
    OvDataPack pack;
    pack.setValue(QStringLiteral("cpu"), 12);
    cores[0]->setLocalData(QStringLiteral("system_info"), pack);
    cores[0]->setLocalData(QStringLiteral("app_password"), OvDataPack());
    cores[0]->setNodeText(QStringLiteral("renamed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bus.changed.isEmpty(); }, 3000));
    // Only the next heart beat is full: later ones bring no entries.
    QTest::qWait(2500);
    ASSERT_EQ(bus.entries.size(), 2);
    EXPECT_EQ(std::get<0>(bus.entries[0]), keyOf(*cores[0]));
    EXPECT_EQ(std::get<1>(bus.entries[0]), QStringLiteral("app_password"));
    EXPECT_EQ(std::get<1>(bus.entries[1]), QStringLiteral("system_info"));
    EXPECT_EQ(std::get<2>(bus.entries[1]).value(QStringLiteral("cpu")).toInt(), 12);
    ASSERT_EQ(bus.changed.size(), 1);
    EXPECT_EQ(std::get<1>(bus.changed[0]).name, QStringLiteral("renamed"));
    EXPECT_EQ(std::get<2>(bus.changed[0]).name, QStringLiteral("node 0"));
}

TEST(OvClient, ARequestToSeveralPeersFinishesWhenAllAnswered)
{
    auto cores = startCores(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return allComplete(cores); }, setUpMs));
    {
        auto none = QSharedPointer<OvNetFuture>::create(3000);
        cores[0]->sendRequest(none, QStringList{QStringLiteral("10.0.0.1:Orvane Y4")}, OvConnection::OfferRequest,
                              OvDataPack(), false);
        ASSERT_TRUE(none->isFinished());
        EXPECT_FALSE(none->result().isValid());
    }
    auto both = QSharedPointer<OvNetFuture>::create(3000);
    cores[0]->sendRequest(both, QStringList{keyOf(*cores[1]), keyOf(*cores[2])}, OvConnection::OfferRequest,
                          OvDataPack(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return both->isFinished(); }, 3000));
    EXPECT_TRUE(both->isAnswered());
    EXPECT_TRUE(both->result().toBool());
}

namespace {

// A listening socket on a port below (or above) the core's, so the core is
// the higher (or lower) side of the pair.
std::unique_ptr<QTcpServer> listenerBeside(const OvClient &core, bool below)
{
    // Walked from the core's port outwards: a port the kernel hands out at
    // random may lie on the wrong side many times over when the core's port
    // is near an end of the range.
    const int step = below ? -1 : 1;
    for (int port = int(core.serverPort()) + step; port > 1024 && port < 65536; port += step) {
        auto server = std::make_unique<QTcpServer>();
        if (server->listen(QHostAddress(QHostAddress::LocalHost), quint16(port)))
            return server;
    }
    return nullptr;
}

} // namespace

TEST(OvClient, TheLowerSideConnectsItselfWhenThePeerDoesNotWithinTwoSeconds)
{
    OvTest::LogCapture log;
    const quint16 discovery = freeUdpPort();
    OvClient core(QStringLiteral("lower"), {}, options(discovery, {freeUdpPort()}));
    auto higher = listenerBeside(core, false);
    ASSERT_TRUE(higher);
    QElapsedTimer sent;
    QUdpSocket sender;
    sender.writeDatagram(OvPeerWire::datagram(handRecord(higher->serverPort(), QStringLiteral("mute"))),
                         QHostAddress::LocalHost, discovery);
    sent.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return higher->hasPendingConnections(); }, 4000));
    EXPECT_GE(sent.elapsed(), 1900);
    EXPECT_LE(sent.elapsed(), 3000);
    EXPECT_FALSE(log.linesContaining(QStringLiteral("被动连接失败, 请检查本机是否已关闭防火墙: ")).isEmpty());
}

TEST(OvClient, TheHigherSideEndsAConnectionWhoseChannelsDoNotOpenInTenSeconds)
{
    OvTest::LogCapture log;
    OvClient core(QStringLiteral("higher"), {}, options(freeUdpPort(), {freeUdpPort()}));
    auto lower = listenerBeside(core, true);
    ASSERT_TRUE(lower);
    // The lower peer's heart-beat channel, then one heart beat: the core
    // opens the command and transfer channels to a peer that never answers.
    HandPeer peer(core);
    ASSERT_TRUE(peer.passGate(secret));
    const OvNetData record = handRecord(lower->serverPort(), QStringLiteral("silent"));
    peer.socket.write(OvPeerWire::firstMessage(record, OvPeerWire::HeartBeatMarker));
    peer.socket.write(OvPeerWire::heartBeat(record, true));
    const QString key = QStringLiteral("127.0.0.1:Orvane Y4:%1").arg(lower->serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return lower->hasPendingConnections(); }, 3000));
    QElapsedTimer opening;
    opening.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !core.hasConnection(key); }, 12000));
    EXPECT_GE(opening.elapsed(), 9000);
    EXPECT_FALSE(log.linesContaining(QStringLiteral("主动连接失败, 请检查目标机器是否已关闭防火墙: ") + key).isEmpty());
}

TEST(OvClient, ARestartedPeerIsConnectedAndReportedAgain)
{
    BusRecorder bus;
    auto cores = startCores(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return allComplete(cores); }, setUpMs));
    const QString key = keyOf(*cores[1]);
    const OvClientOptions again = options(cores[1]->discoveryPort(), {cores[0]->discoveryPort()});
    OvClientOptions samePort = again;
    samePort.tcpPort = cores[1]->serverPort();
    const QString oldInstance = cores[1]->localNodeData().instanceText;
    cores[1].reset();
    cores[1] = std::make_unique<OvClient>(QStringLiteral("node 1"), QMap<QString, OvDataPack>(), samePort);
    cores[1]->start();
    ASSERT_EQ(keyOf(*cores[1]), key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus.completeFor(key) == 2; }, setUpMs));
    OvNetData seen;
    ASSERT_TRUE(QTest::qWaitFor([&] { return allComplete(cores); }, setUpMs));
    ASSERT_TRUE(cores[0]->nodeData(key, seen));
    EXPECT_NE(cores[1]->localNodeData().instanceText, oldInstance);
}

TEST(OvClient, ADatagramWithANewInstanceEndsTheOldConnectionAndTheNextBuildsAnew)
{
    OvTest::LogCapture log;
    const quint16 discovery = freeUdpPort();
    OvClient core(QStringLiteral("core"), {}, options(discovery, {freeUdpPort()}));
    OvNetData record = handRecord(41701, QStringLiteral("restarting"));
    const QString key = QStringLiteral("127.0.0.1:Orvane Y4:41701");
    QUdpSocket sender;
    auto announce = [&](const QString &instance) {
        record.instanceText = instance;
        sender.writeDatagram(OvPeerWire::datagram(record), QHostAddress::LocalHost, discovery);
    };
    announce(QStringLiteral("{one}"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return core.hasConnection(key); }, 1000));
    announce(QStringLiteral("{two}"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !core.hasConnection(key); }, 1000));
    EXPECT_FALSE(log.linesContaining(QStringLiteral("标志信息不匹配, 中断当前机器相关连接: ") + key).isEmpty());
    announce(QStringLiteral("{two}"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return core.hasConnection(key); }, 1000));
}

TEST(OvClient, ARequestToSeveralPeersEndsByItsOwnTimeWhenOneDoesNotAnswer)
{
    // Three cores; the third on a thread of its own, held busy once all
    // pairs are complete, so it answers nothing in time.
    const QList<quint16> ports = freeUdpPorts(3);
    OvClient first(QStringLiteral("first"), {}, options(ports[0], {ports[1], ports[2]}));
    OvClient second(QStringLiteral("second"), {}, options(ports[1], {ports[0], ports[2]}));
    QThread thread;
    QObject onThread;
    onThread.moveToThread(&thread);
    thread.start();
    OvClient *mute = nullptr;
    QMetaObject::invokeMethod(&onThread, [&] {
        mute = new OvClient(QStringLiteral("mute"), {}, options(ports[2], {ports[0], ports[1]}));
        mute->start();
    }, Qt::BlockingQueuedConnection);
    first.start();
    second.start();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return first.connectedKeys().size() == 2 && second.connectedKeys().size() == 2
               && mute->connectedKeys().size() == 2;
    }, setUpMs));

    QMetaObject::invokeMethod(&onThread, [] { QThread::msleep(2500); }, Qt::QueuedConnection);
    auto future = QSharedPointer<OvNetFuture>::create(800);
    QElapsedTimer asked;
    asked.start();
    first.sendRequest(future, QStringList{keyOf(second), keyOf(*mute)}, OvConnection::OfferRequest, OvDataPack(),
                      false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return future->isFinished(); }, 2000));
    EXPECT_TRUE(OvNetFuture::isTimeout(future->result()));
    EXPECT_GE(asked.elapsed(), 700);

    QMetaObject::invokeMethod(&onThread, [&] { delete mute; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

TEST(OvClient, AfterNewDataTheNextHeartBeatIsFullAndTheFollowingOnesShort)
{
    OvClient core(QStringLiteral("core"), {}, options(freeUdpPort(), {freeUdpPort()}));
    core.start();
    HandPeer peer(core);
    ASSERT_TRUE(peer.passGate(secret));
    peer.socket.write(OvPeerWire::firstMessage(handRecord(41801, QStringLiteral("listener")),
                                               OvPeerWire::HeartBeatMarker));
    QByteArray received;
    auto beats = [&](int count) {
        return QTest::qWaitFor([&] {
            received += peer.socket.readAll();
            return received.count(OvRecordEnvelope::endMark()) >= count;
        }, 4000);
    };
    // The first beat comes as the channel opens, full; then short ones.
    ASSERT_TRUE(beats(2));
    OvDataPack pack;
    pack.setValue(QStringLiteral("cpu"), 3);
    core.setLocalData(QStringLiteral("system_info"), pack);
    received.clear();
    ASSERT_TRUE(beats(3));
    const QList<QByteArray> parts = received.split('<');
    // "text<<" splits into "text", "", ...: each beat's text sits before an empty part.
    QList<QByteArray> texts;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        texts.append(parts[i]);
    ASSERT_GE(texts.size(), 3);
    EXPECT_FALSE(texts[0].endsWith(' '));
    EXPECT_TRUE(texts[1].endsWith(' '));
    EXPECT_TRUE(texts[2].endsWith(' '));
    OvNetData full;
    ASSERT_TRUE(OvPeerWire::readHeartBeat(QByteArray::fromBase64(texts[0]), full));
    EXPECT_FALSE(full.form);
    EXPECT_EQ(full.data.value(QStringLiteral("system_info")).value(QStringLiteral("cpu")).toInt(), 3);
}
