// The daemon link between two owners in this program, each with its link
// thread as in the main program and the daemon (the link thread connects,
// the owner's thread reads): the program's owner on the main thread sends a
// status report of 32 machines (13005), the daemon's owner on a thread of
// its own (the daemon's main thread) has its bus receiver there send it
// back, and the round trip ends when the program's receiver has it.
// The anchor, in the same run and interleaved with ours: the same envelope
// bytes written on a bare QLocalSocket to an echo on a thread of its own and
// read back whole. Prints the median and 99th percentile of both round
// trips (the median of three rounds), ours over the anchor's, and the goal
// (the link at most twice the bare socket); and the echo with the two pack
// reads every round trip needs, the least a link that posts packs can take.
#include "common/BenchStats.h"

#include "remote/daemonlink/OvDaemonLinkRecords.h"
#include "remote/daemonlink/OvDaemonNetData.h"
#include "remote/daemonlink/OvDaemonNetwork.h"
#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

#include "envelope/OvEnvelopeReader.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

namespace {

using OvDaemonLib::OvDaemonOrvaneNetwork;

constexpr int trips = 500;
constexpr int rounds = 3;
constexpr int report = 13005;

OvDaemonLib::OvDaemonNetData statusReport()
{
    OvDaemonLib::OvDaemonNetData data;
    for (int i = 0; i < 32; ++i) {
        OvDaemonLib::OvDaemonNetDataItem item;
        item.userName = QStringLiteral("machine-%1").arg(i);
        item.address = QStringLiteral("10.0.0.%1").arg(i + 2);
        item.product = QStringLiteral("Orvane Y4");
        item.product_version = QStringLiteral("4.0.1");
        item.svn_version = QStringLiteral("12345");
        item.cpu_usage = i;
        item.mem_usage = 40 + i;
        item.third_app = QStringList{QStringLiteral("3")};
        item.pwd = i % 2;
        data.items.append(item);
    }
    return data;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, size_t(share * values.size()))];
}

// Calls `arrived` for every 13005 one link posts.
class Receiver : public QObject
{
public:
    Receiver(QObject *link, std::function<void(const OvDataPack &)> arrived) : arrived(std::move(arrived))
    {
        OvMsgEngine::instance()->subscribe(this, report, link);
    }
    ~Receiver() override { OvMsgEngine::instance()->removeReceiver(this); }

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const auto *command = any ? any->valueAs<std::tuple<int, OvDataPack>>() : nullptr)
            arrived(std::get<1>(*command));
    }

private:
    std::function<void(const OvDataPack &)> arrived;
};

// The bare echo: reads what comes and writes it back, on its own thread.
class Echo : public QObject
{
public:
    explicit Echo(const QString &name) : server(new QLocalServer(this))
    {
        server->listen(name);
        connect(server, &QLocalServer::newConnection, this, [this] {
            QLocalSocket *socket = server->nextPendingConnection();
            connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                socket->write(socket->readAll());
                socket->flush();
            });
        });
    }
    QLocalServer *server;
};

struct Figures
{
    double p50 = 0, p99 = 0;
};

Figures linkRound(OvDaemonOrvaneNetwork &program, QEventLoop &loop, bool &back,
                  const OvDaemonLib::OvDaemonNetData &data)
{
    std::vector<double> us;
    QElapsedTimer clock;
    for (int i = 0; i < trips; ++i) {
        back = false;
        clock.start();
        program.sendCommandBytes(report, data.toByteArray());
        if (!back)
            loop.exec();
        us.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }
    return {percentile(us, 0.5), percentile(us, 0.99)};
}

Figures bareRound(QLocalSocket &socket, const QByteArray &bytes)
{
    std::vector<double> us;
    QElapsedTimer clock;
    for (int i = 0; i < trips; ++i) {
        clock.start();
        socket.write(bytes);
        socket.flush();
        qint64 got = 0;
        while (got < bytes.size() && socket.waitForReadyRead(5000))
            got += socket.readAll().size();
        us.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }
    return {percentile(us, 0.5), percentile(us, 0.99)};
}

// What the link does to one report per direction besides moving bytes:
// the pack written, the record framed as Base64, read back and the pack
// read with the bounded reader.
double recordWorkMicroseconds(const OvDaemonLib::OvDaemonNetData &data)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < trips; ++i) {
        const QByteArray wire = OvDaemonLib::OvDaemonLinkRecords::envelopeOf(report, data.toByteArray());
        OvEnvelopeReader reader(OvDaemonLib::OvDaemonNetwork::maxRecordBytes);
        reader.append(wire);
        QByteArray record;
        OvDaemonLib::OvDaemonLinkRecords::Command command;
        OvDataPack read;
        if (reader.next(&record) != OvEnvelopeReader::Status::Record
            || !OvDaemonLib::OvDaemonLinkRecords::readInPlace(record, command)
            || !OvDataPack::tryFromByteArray(command.payload, read))
            return -1;
    }
    return double(clock.nsecsElapsed()) / 1000.0 / trips;
}

// The part of that work which is the pack's own: written and read back.
double packWorkMicroseconds(const OvDaemonLib::OvDaemonNetData &data)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < trips; ++i) {
        OvDataPack read;
        if (!OvDataPack::tryFromByteArray(data.toByteArray(), read))
            return -1;
    }
    return double(clock.nsecsElapsed()) / 1000.0 / trips;
}

// What the receiving end must do in any case: read the pack it posts.
double packReadMicroseconds(const QByteArray &payload)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < trips; ++i) {
        OvDataPack read;
        if (!OvDataPack::tryFromByteArray(payload, read))
            return -1;
    }
    return double(clock.nsecsElapsed()) / 1000.0 / trips;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("DaemonLink.debug=false\nDaemonLink.warning=false"));
    QTemporaryDir folder;
    const OvDaemonLib::OvDaemonNetData data = statusReport();
    OvDataPack pack;
    data.toPack(pack);
    const QByteArray bytes = OvDaemonLib::OvDaemonLinkRecords::envelopeOf(report, OvDataPack::toByteArray(pack));
    std::printf("status report of 32 machines: %d bytes on the wire\n", int(bytes.size()));

    // The daemon's side lives on a thread of its own, as in its own process.
    QThread daemonSide;
    daemonSide.start();
    QObject onDaemonSide;
    onDaemonSide.moveToThread(&daemonSide);
    OvDaemonOrvaneNetwork *daemon = nullptr;
    Receiver *atDaemon = nullptr;
    QMetaObject::invokeMethod(
        &onDaemonSide,
        [&] {
            daemon = new OvDaemonOrvaneNetwork(folder.path() + QStringLiteral("/link"));
            // The daemon sends its report as it does each second: written
            // from the records it holds.
            atDaemon = new Receiver(
                daemon, [daemon, &data](const OvDataPack &) { daemon->sendCommandBytes(report, data.toByteArray()); });
            daemon->start();
        },
        Qt::BlockingQueuedConnection);
    OvDaemonOrvaneNetwork program(folder.path() + QStringLiteral("/link"));
    QEventLoop loop;
    bool back = false;
    Receiver atProgram(&program, [&](const OvDataPack &) {
        back = true;
        loop.quit();
    });
    QThread::msleep(200);
    program.start();
    QElapsedTimer wait;
    wait.start();
    while (!(daemon->isConnected() && program.isConnected()) && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!program.isConnected()) {
        std::printf("the link did not come up\n");
        return 1;
    }

    QThread echoThread;
    auto *echo = new Echo(folder.path() + QStringLiteral("/echo"));
    echo->moveToThread(&echoThread);
    echoThread.start();
    QLocalSocket bare;
    bare.connectToServer(folder.path() + QStringLiteral("/echo"));
    bare.waitForConnected(5000);

    std::vector<double> ours50, ours99, bare50, bare99;
    for (int round = 0; round < rounds; ++round) {
        const Figures link = linkRound(program, loop, back, data);
        const Figures plain = bareRound(bare, bytes);
        ours50.push_back(link.p50);
        ours99.push_back(link.p99);
        bare50.push_back(plain.p50);
        bare99.push_back(plain.p99);
    }
    const double link50 = BenchStats::median(ours50), link99 = BenchStats::median(ours99);
    const double socket50 = BenchStats::median(bare50), socket99 = BenchStats::median(bare99);
    std::printf("daemon link round trip:  p50 %8.1f us  p99 %8.1f us\n", link50, link99);
    std::printf("bare QLocalSocket echo:  p50 %8.1f us  p99 %8.1f us\n", socket50, socket99);
    std::printf("record work, one way:    %8.1f us (write, frame, read of the report)\n",
                recordWorkMicroseconds(data));
    std::printf("  of which the pack's:   %8.1f us (written and read)\n", packWorkMicroseconds(data));
    std::printf("link / bare socket:      p50 %8.2f x   p99 %8.2f x (goal <= 2 x)\n",
                socket50 > 0 ? link50 / socket50 : 0.0, socket99 > 0 ? link99 / socket99 : 0.0);
    // Each end posts the report as a pack, so a round trip reads it twice:
    // no link that delivers packs comes in under the echo and two reads.
    const double reads = 2 * packReadMicroseconds(data.toByteArray());
    std::printf("echo and two pack reads: p50 %8.1f us (%.2f x the echo, the least a link of packs takes)\n",
                socket50 + reads, socket50 > 0 ? (socket50 + reads) / socket50 : 0.0);

    bare.abort();
    QMetaObject::invokeMethod(echo, [echo] { delete echo; }, Qt::BlockingQueuedConnection);
    echoThread.quit();
    echoThread.wait();
    program.close();
    QMetaObject::invokeMethod(
        &onDaemonSide,
        [&] {
            delete atDaemon;
            daemon->close();
            delete daemon;
        },
        Qt::BlockingQueuedConnection);
    daemonSide.quit();
    daemonSide.wait();
    return 0;
}
