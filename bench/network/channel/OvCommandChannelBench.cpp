// One station command channel between this program and the link's peer
// program on 127.0.0.1, both holding one station secret. Ours: the round
// trip of a request answered on the peer's main thread (through its
// invoker and answering future, the registry's sender rule on the way),
// and how many commands per second go there and come back (the peer sends
// each one back as another command). The anchor, in the same run and
// interleaved with ours: the peer program's bare echo of length-prefixed
// frames of the same bytes over a plain QTcpSocket. Prints p50 and p99 of
// both round trips, both rates, and our figures over the anchor's, with the
// goals (rate at least half the echo's, request p99 at most three times
// the echo's).
#include "common/BenchStats.h"

#include "network/link/OvChannelRecords.h"
#include "network/link/tests/OvLinkTestSupport.h"

#include "envelope/OvRecordEnvelope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int roundTrips = 2000;
constexpr int commandBurst = 20000;
constexpr int rounds = 3;
constexpr int benchRequest = 19110;
constexpr int echoedCommand = 7;

struct Figures
{
    double p50 = 0, p99 = 0, perSecond = 0;
};

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * values.size()))];
}

std::unique_ptr<QProcess> startPeer(const QStringList &arguments)
{
    auto peer = std::make_unique<QProcess>();
    peer->setProcessChannelMode(QProcess::ForwardedChannels);
    // The peer logs as this side does: no debug lines.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false;SDNetWork.info=false"));
    peer->setProcessEnvironment(environment);
    peer->start(QStringLiteral(OV_LINK_PEER), arguments);
    peer->waitForStarted(5000);
    return peer;
}

QTcpSocket *acceptOne(QTcpServer &server)
{
    OvTest::turnEventsUntil([&] { return server.hasPendingConnections(); }, 10000);
    return server.nextPendingConnection();
}

// Our channel: the bench is the accepting station.
struct ChannelSide
{
    LinkTest::Owner owner;
    QTcpServer server;
    std::unique_ptr<QProcess> peer;
    QPointer<OvConnection> link;

    // Closing the channel ends the peer.
    ~ChannelSide()
    {
        delete link.data();
        if (peer)
            peer->waitForFinished(5000);
    }

    bool start()
    {
        server.listen(QHostAddress::LocalHost, 0);
        peer = startPeer({QStringLiteral("answer"), QString::number(server.serverPort()),
                          QString::fromUtf8(LinkTest::secret)});
        QTcpSocket *socket = acceptOne(server);
        if (!socket)
            return false;
        link = new OvConnection(LinkTest::record(QStringLiteral("peer"), OvNetData::Master), &owner);
        link->setCommandChannel(socket, OvCommandChannel::Side::Accepting);
        return OvTest::turnEventsUntil([&] { return link && link->commandChannel()->isOpen(); }, 10000);
    }

    Figures measure()
    {
        Figures figures;
        std::vector<double> trips;
        OvDataPack pack;
        OvDataPack::pack(pack, QStringLiteral("payload of a typical request"));
        for (int i = 0; i < roundTrips; ++i) {
            QElapsedTimer clock;
            clock.start();
            const auto future = LinkTest::ask(link, benchRequest, pack, false, 5000);
            LinkTest::finishes(future);
            trips.push_back(clock.nsecsElapsed() / 1000.0);
        }
        figures.p50 = percentile(trips, 0.5);
        figures.p99 = percentile(trips, 0.99);
        owner.commands.clear();
        owner.commands.reserve(commandBurst);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < commandBurst; ++i)
            link->sendCommand(echoedCommand, pack);
        OvTest::turnEventsUntil([&] { return int(owner.commands.size()) >= commandBurst; }, 60000);
        figures.perSecond = owner.commands.size() / (clock.nsecsElapsed() / 1e9);
        return figures;
    }
};

// The anchor: length-prefixed frames of the same envelope bytes, echoed.
struct EchoSide
{
    QTcpServer server;
    std::unique_ptr<QProcess> peer;
    QTcpSocket *socket = nullptr;
    QByteArray buffer;
    int echoed = 0;

    ~EchoSide()
    {
        if (socket)
            socket->close();
        if (peer)
            peer->waitForFinished(5000);
    }

    bool start()
    {
        server.listen(QHostAddress::LocalHost, 0);
        peer = startPeer({QStringLiteral("echo"), QString::number(server.serverPort())});
        socket = acceptOne(server);
        if (!socket)
            return false;
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(socket, &QTcpSocket::readyRead, [this] {
            buffer += socket->readAll();
            int at = 0;
            while (buffer.size() - at >= 4) {
                const quint32 length = qFromBigEndian<quint32>(buffer.constData() + at);
                if (buffer.size() - at < int(4 + length))
                    break;
                at += int(4 + length);
                ++echoed;
            }
            buffer.remove(0, at);
        });
        return true;
    }

    void send(const QByteArray &bytes)
    {
        QByteArray frame(4, Qt::Uninitialized);
        qToBigEndian<quint32>(quint32(bytes.size()), frame.data());
        socket->write(frame + bytes);
        socket->flush();
    }

    Figures measure(const QByteArray &requestBytes, const QByteArray &commandBytes)
    {
        Figures figures;
        std::vector<double> trips;
        for (int i = 0; i < roundTrips; ++i) {
            const int before = echoed;
            QElapsedTimer clock;
            clock.start();
            send(requestBytes);
            OvTest::turnEventsUntil([&] { return echoed > before; }, 5000);
            trips.push_back(clock.nsecsElapsed() / 1000.0);
        }
        figures.p50 = percentile(trips, 0.5);
        figures.p99 = percentile(trips, 0.99);
        const int before = echoed;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < commandBurst; ++i)
            send(commandBytes);
        OvTest::turnEventsUntil([&] { return echoed - before >= commandBurst; }, 60000);
        figures.perSecond = (echoed - before) / (clock.nsecsElapsed() / 1e9);
        return figures;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nSDNetWork.info=false"));
    InvokerHelper::initOnLoad();
    ChannelSide channel;
    EchoSide echo;
    if (!channel.start() || !echo.start()) {
        std::fprintf(stderr, "the peers did not connect\n");
        return 1;
    }
    OvDataPack pack;
    OvDataPack::pack(pack, QStringLiteral("payload of a typical request"));
    const QByteArray packBytes = OvDataPack::toByteArray(pack);
    const QByteArray requestBytes = OvRecordEnvelope::wrap(OvChannelRecords::write(
        OvChannelRecords::Request{2, benchRequest, packBytes, false, 5000, QTime::currentTime()}));
    const QByteArray commandBytes =
        OvRecordEnvelope::wrap(OvChannelRecords::write(OvChannelRecords::Command{echoedCommand, packBytes}));

    std::vector<double> ours50, ours99, oursRate, echo50, echo99, echoRate;
    for (int round = 0; round < rounds; ++round) {
        const Figures bare = echo.measure(requestBytes, commandBytes);
        const Figures ours = channel.measure();
        ours50.push_back(ours.p50), ours99.push_back(ours.p99), oursRate.push_back(ours.perSecond);
        echo50.push_back(bare.p50), echo99.push_back(bare.p99), echoRate.push_back(bare.perSecond);
    }
    using BenchStats::median;
    std::printf("request round trip: channel p50 %7.1f us p99 %7.1f us | echo p50 %7.1f us p99 %7.1f us | "
                "ratio p50 %.2f p99 %.2f (goal p99 <= 3)\n",
                median(ours50), median(ours99), median(echo50), median(echo99), median(ours50) / median(echo50),
                median(ours99) / median(echo99));
    std::printf("commands there and back: channel %9.0f /s | echo %9.0f /s | ratio %.2f (goal >= 0.5)\n",
                median(oursRate), median(echoRate), median(oursRate) / median(echoRate));
    std::printf("%d round trips and %d commands per round, median of %d rounds (ratio: ours / echo)\n", roundTrips,
                commandBurst, rounds);
    return 0;
}
