// Peer network cores, all in this program on 127.0.0.1 with one station
// secret, each naming the others' discovery ports.
//
// Set-up: the time from starting 2 and 8 cores to every core holding a
// complete connection to every other. The anchor, in the same run: the
// first discovery tick (1000 ms, when the first datagram leaves) plus three
// bare QTcpSocket connects in a row, each with one first-message-sized
// record sent and echoed. Goal: ours <= anchor + 50 ms.
//
// Heart beats: among 2, 8 and 32 running cores, a probe joins every core as
// a peer's heart-beat channel and counts what it receives for a few
// seconds. The anchor: the core's record as bare short-form bytes, one a
// second. Goal: bytes per beat <= 1.4 x the bare record (Base64's third and
// the separator).
//
// Three rounds, interleaved; each figure with its anchor and the ratio.
#include "core/OvClient.h"
#include "core/OvPeerWire.h"

#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"
#include "network/link/OvLinkHandshake.h"
#include "support/OvFreeUdpPorts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int rounds = 3;
constexpr int countMs = 6000;
const QByteArray secret = QByteArrayLiteral("bench secret");

// Runs the events until `done` holds (true) or `ms` have passed (false),
// without the sleeps of QTest's waits, which would blur the figures.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    bool held = done();
    for (; !held && timer.elapsed() <= ms; held = done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return held;
}

void settle(int ms)
{
    waitFor([] { return false; }, ms);
}

using OvTest::freeUdpPorts;

using Cores = std::vector<std::unique_ptr<OvClient>>;

Cores makeCores(int count)
{
    const QList<quint16> ports = freeUdpPorts(count);
    Cores cores;
    for (int i = 0; i < count; ++i) {
        OvClientOptions options;
        options.discoveryPort = ports[i];
        options.secret = secret;
        for (int j = 0; j < count; ++j)
            if (j != i)
                options.targets.append(OvClientOptions::Target(QHostAddress(QHostAddress::LocalHost), ports[j]));
        cores.push_back(std::make_unique<OvClient>(QStringLiteral("bench %1").arg(i), QMap<QString, OvDataPack>(),
                                                   options));
    }
    return cores;
}

bool allComplete(const Cores &cores)
{
    for (const auto &core : cores)
        if (core->connectedKeys().size() != int(cores.size()) - 1)
            return false;
    return true;
}

// Milliseconds from start to every pair complete; -1 when they do not.
double setUp(Cores &cores)
{
    QElapsedTimer timer;
    timer.start();
    for (auto &core : cores)
        core->start();
    if (!waitFor([&] { return allComplete(cores); }, 30000))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

void release(Cores &cores)
{
    cores.clear();
    settle(50);
}

// Three connects in a row, each sending one record the size of a first
// message and reading it back from the accepting side.
double bareConnects(const QByteArray &record)
{
    QTcpServer server;
    server.listen(QHostAddress(QHostAddress::LocalHost), 0);
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        QTcpSocket *accepted = server.nextPendingConnection();
        QObject::connect(accepted, &QTcpSocket::readyRead, accepted, [accepted] {
            if (accepted->peek(accepted->bytesAvailable()).contains(OvRecordEnvelope::endMark()))
                accepted->write(accepted->readAll());
        });
    });
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 3; ++i) {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QByteArray back;
        waitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 5000);
        client.write(record);
        waitFor([&] {
            back += client.readAll();
            return back.size() >= record.size();
        }, 5000);
    }
    return timer.nsecsElapsed() / 1e6;
}

// A peer's heart-beat channel into one core that only listens.
class Probe
{
public:
    Probe(const OvClient &core, quint16 ownPort)
    {
        socket.connectToHost(QHostAddress::LocalHost, core.serverPort());
        waitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
        OvLinkHandshake handshake(OvLinkHandshake::Side::Connecting, secret, true);
        socket.write(OvRecordEnvelope::wrap(handshake.hello()));
        OvEnvelopeReader reader;
        waitFor([&] {
            reader.append(socket.readAll());
            QByteArray record, answer;
            while (reader.next(&record) == OvEnvelopeReader::Status::Record) {
                handshake.take(record, &answer, nullptr);
                if (!answer.isEmpty())
                    socket.write(OvRecordEnvelope::wrap(answer));
            }
            return handshake.outcome() != OvLinkHandshake::Outcome::Pending;
        }, 5000);
        OvNetData record;
        record.magic = OvNetData::daemonMagic;
        record.name = QStringLiteral("probe");
        record.address = QHostAddress(QHostAddress::LocalHost);
        record.role = 0;
        record.identifier = QStringLiteral("Orvane Y4");
        record.port = ownPort;
        record.broadcast = QHostAddress(QStringLiteral("127.255.255.255"));
        record.instanceText = QStringLiteral("{probe}");
        socket.write(OvPeerWire::firstMessage(record, OvPeerWire::HeartBeatMarker));
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { take(socket.readAll()); });
    }
    void take(const QByteArray &bytes)
    {
        if (!counting)
            return;
        bytesSeen += bytes.size();
        beats += bytes.count(OvRecordEnvelope::endMark());
    }

    QTcpSocket socket;
    bool counting = false;
    qint64 bytesSeen = 0;
    int beats = 0;
};

struct BeatFigures
{
    double perSecond = 0;
    double perBeat = 0;
    // The probed cores' own records, bare, on average.
    double bareRecord = 0;
};

BeatFigures heartBeats(int count)
{
    Cores cores = makeCores(count);
    if (setUp(cores) < 0)
        return {};
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < count; ++i)
        probes.push_back(std::make_unique<Probe>(*cores[i], quint16(50000 + i)));
    // The probe's first, full heart beat comes at once; count the steady ones.
    settle(1500);
    for (auto &probe : probes)
        probe->counting = true;
    QElapsedTimer window;
    window.start();
    settle(countMs);
    const double seconds = window.nsecsElapsed() / 1e9;
    qint64 bytes = 0;
    int beats = 0;
    double bare = 0;
    for (const auto &core : cores)
        bare += core->localNodeData().toByteArray(true).size();
    for (auto &probe : probes) {
        probe->take(probe->socket.readAll());
        bytes += probe->bytesSeen;
        beats += probe->beats;
    }
    probes.clear();
    release(cores);
    BeatFigures figures;
    figures.perSecond = bytes / seconds / count;
    figures.perBeat = beats ? double(bytes) / beats : 0;
    figures.bareRecord = bare / count;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The cores log as a daemon in service does: no debug or info lines.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    QByteArray firstMessage;
    {
        Cores one = makeCores(1);
        firstMessage = OvPeerWire::firstMessage(one[0]->localNodeData(), OvPeerWire::CommandMarker);
        release(one);
    }
    for (int round = 1; round <= rounds; ++round) {
        for (int count : {2, 8}) {
            const double anchor = OvClient::tickMs + bareConnects(firstMessage);
            Cores cores = makeCores(count);
            const double ours = setUp(cores);
            release(cores);
            std::printf("round %d set-up of %d cores: %8.1f ms | tick + 3 bare connects %8.1f ms | ratio %.3f, "
                        "over by %+.1f ms (goal <= +50 ms)\n",
                        round, count, ours, anchor, ours / anchor, ours - anchor);
            std::fflush(stdout);
        }
        for (int count : {2, 8, 32}) {
            const BeatFigures figures = heartBeats(count);
            std::printf("round %d heart beats among %2d cores: %6.1f B/s per peer, %6.1f B a beat | bare record "
                        "%.1f B a second | ratio %.3f (goal <= 1.4)\n",
                        round, count, figures.perSecond, figures.perBeat, figures.bareRecord,
                        figures.perBeat / figures.bareRecord);
            std::fflush(stdout);
        }
    }
    return 0;
}
