// The central-control port as a console meets it: a client thread on
// 127.0.0.1 sends a request and waits for its reply, 2000 times; the server
// is the network device manager's central-control device with the protocol
// on this process's main thread, over a show of 30 pre-plan groups of 32
// pre-plans, a group of 500 and 25 effect types. Three requests: the fixed
// reading (class 0), the J4 status (groups and effect bits) and the list of
// the 500-name group. The anchor, in the same run and interleaved with
// each: a bare QUdpSocket on the main thread that writes each datagram back
// the moment it is read. Prints p50 and p99 of both (the median of three
// rounds each), our p99 over the anchor's, and for the fixed reading the
// requests one socket answers per second with 32 in flight.
#include "common/BenchStats.h"

#include "OvHostEffectTable.h"
#include "commands/GlobalCtrlIds.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvEffectTypes.h"
#include "media/OvMediaGroup.h"
#include "project/OvProjectManager.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "support/OvFacadeTestCommands.h"
#include "support/OvListedStages.h"

#include "control/devices/OvControlDev.h"
#include "control/devices/OvNetControlDev.h"
#include "control/devices/OvNetDevManager.h"
#include "control/protocols/OvVideoProtocol.h"
#include "invoker/InvokerHelper.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int trips = 2000;
constexpr int rounds = 3;
constexpr int inFlight = 32;
constexpr int throughputMs = 2000;

constexpr int groupCount = 30;
constexpr int preplansPerGroup = 32;
constexpr int longGroupSize = 500;
constexpr int effectTypes = 25;

QByteArray frameOf(int frameClass, int command, const QByteArray &data)
{
    const int length = 8 + int(data.size());
    QByteArray frame;
    frame.append(char(0x14)).append(char(frameClass)).append(char(command));
    frame.append(char(length & 0xFF)).append(char(length >> 8)).append(data);
    unsigned sum = 0;
    for (char byte : frame)
        sum += quint8(byte);
    return frame.append(char(sum & 0xFF)).append("\r\n");
}

struct Request
{
    const char *what;
    QByteArray frame;
};

double nowUs()
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class Client
{
public:
    Client()
    {
        fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in self{};
        self.sin_family = AF_INET;
        self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr *>(&self), sizeof self);
        timeval wait{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~Client() { close(fd); }

    bool send(quint16 port, const QByteArray &request)
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return sendto(fd, request.constData(), size_t(request.size()), 0, reinterpret_cast<sockaddr *>(&to), sizeof to)
               == request.size();
    }
    int receive()
    {
        char reply[2048];
        return int(recv(fd, reply, sizeof reply, 0));
    }
    // The round-trip times in microseconds; empty when a reply was lost.
    std::vector<double> roundTrips(quint16 port, const QByteArray &request)
    {
        std::vector<double> times;
        for (int i = 0; i < trips; ++i) {
            const double start = nowUs();
            if (!send(port, request) || receive() <= 0)
                return {};
            times.push_back(nowUs() - start);
        }
        return times;
    }
    // Replies per second with a window of requests in flight.
    double throughput(quint16 port, const QByteArray &request)
    {
        for (int i = 0; i < inFlight; ++i)
            send(port, request);
        long answered = 0;
        const double start = nowUs();
        while (nowUs() - start < throughputMs * 1000.0) {
            if (receive() <= 0)
                break;
            ++answered;
            send(port, request);
        }
        for (int i = 0; i < inFlight && receive() > 0; ++i) {
        }
        return answered / ((nowUs() - start) / 1e6);
    }

private:
    int fd = -1;
};

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * values.size()))];
}

struct Figures
{
    std::vector<double> p50, p99;
};

void measure(Client &client, const Request &request, quint16 ours, quint16 anchor)
{
    Figures our;
    Figures bare;
    // Warm both paths (the extractor's thread starts on the first frame).
    client.roundTrips(ours, request.frame);
    client.roundTrips(anchor, request.frame);
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> a = client.roundTrips(anchor, request.frame);
        const std::vector<double> o = client.roundTrips(ours, request.frame);
        if (a.empty() || o.empty()) {
            std::printf("a reply was lost in round %d\n", round);
            continue;
        }
        bare.p50.push_back(percentile(a, 0.5));
        bare.p99.push_back(percentile(a, 0.99));
        our.p50.push_back(percentile(o, 0.5));
        our.p99.push_back(percentile(o, 0.99));
    }
    const double ourP99 = BenchStats::median(our.p99);
    const double anchorP99 = BenchStats::median(bare.p99);
    std::printf("central control request (%s) over 127.0.0.1:%u, %d trips x %d rounds\n", request.what, ours, trips,
                rounds);
    std::printf("  ours:   p50 %8.1f us  p99 %8.1f us\n", BenchStats::median(our.p50), ourP99);
    std::printf("  anchor: p50 %8.1f us  p99 %8.1f us  (bare QUdpSocket echo)\n", BenchStats::median(bare.p50),
                anchorP99);
    std::printf("  p99 ratio ours/anchor: %.2f (goal <= 3)\n", anchorP99 > 0 ? ourP99 / anchorP99 : 0.0);
    std::fflush(stdout);
}

// A device that drops what the protocol writes, for timing the handling
// alone.
class QuietDevice : public OvControlDev
{
public:
    QuietDevice() : OvControlDev(9, Network) {}
    bool open() override { return true; }
    bool close() override { return true; }
    bool write(const char *, qint64, const QByteArray &) override { return true; }
    void setHeartbeat(bool) override {}
};

// The protocol's own handling of each request, without the sockets and
// the threads: microseconds per frame.
void timeHandling(const std::vector<Request> &requests)
{
    QuietDevice device;
    auto *protocol = new OvVideoProtocol(&device);
    device.setProtocol(protocol);
    device.setType(COM::ConsoleJ4, false);
    for (const Request &request : requests) {
        const double start = nowUs();
        for (int i = 0; i < trips; ++i)
            protocol->dispatchFrame(request.frame, QByteArray());
        std::printf("  handling alone (%s): %.1f us a frame\n", request.what, (nowUs() - start) / trips);
    }
}

std::vector<Request> benchRequests()
{
    return {
        {"fixed reading", frameOf(0, 0x0E, QByteArray(2, '\0'))},
        {"J4 status, 30 groups of 32 and 25 effect types", frameOf(2, 0xFF, QByteArray(2, '\0'))},
        {"pre-plan list of a group of 500", frameOf(3, 0, QByteArray::fromHex("011f000000"))},
    };
}

void runClient(quint16 ours, quint16 anchor)
{
    Client client;
    // The console announces itself as a J4 first: the J4 status needs no
    // open project and is the largest of the status frames.
    client.send(ours, frameOf(0, 0, QByteArray::fromHex("8800")));
    const int announced = client.receive();
    const std::vector<Request> requests = benchRequests();
    if (announced <= 0)
        std::printf("the J4 announcement got no reply\n");
    for (const Request &request : requests) {
        client.send(ours, request.frame);
        std::printf("  (%s: a reply of %d bytes)\n", request.what, client.receive());
        measure(client, request, ours, anchor);
    }
    const double anchorRate = client.throughput(anchor, requests[0].frame);
    const double ourRate = client.throughput(ours, requests[0].frame);
    std::printf("  fixed reading answered per second, %d in flight: ours %.0f  anchor %.0f  ratio %.2f\n", inFlight,
                ourRate, anchorRate, anchorRate > 0 ? ourRate / anchorRate : 0.0);
    std::fflush(stdout);
}

// The show the requests read: an open project whose pre-plan library holds
// the main KV, the new project's first group, 30 groups of 32 pre-plans
// and a group of 500 (the 32nd of the consoles' numbering), both stages,
// and 25 effect types.
struct Show
{
    Show()
    {
        const QList<OvEffectTypeEntry> rows = OvHostEffectTable::rows();
        for (int i = 0; i < effectTypes && !rows.isEmpty(); ++i)
            g_EffectStringList().append(rows[i % rows.size()]);
        registry->listed = {&real, &preedit};
        registry->current = &real;
        OvStageManager::instance()->setImplementation(registry);
        QDir(dir.path()).mkpath(QStringLiteral("show"));
        projects->createProject(dir.filePath(QStringLiteral("show/Bench.y4")), QString());
        OvMediaGroup *root = library.groupOfType(8);
        for (int g = 0; root && g <= groupCount; ++g) {
            OvMediaGroup *group = library.createGroup(createGuid(), QStringLiteral("演出组%1").arg(g), 8, root, -1, false, true);
            const int count = g < groupCount ? preplansPerGroup : longGroupSize;
            for (int p = 0; group && p < count; ++p)
                library.addPrePlanItem(group, OvTest::emptyPreplanElement(QStringLiteral("预案%1-%2").arg(g).arg(p)));
        }
        OvVideoProtocol::services().isProjectOpen = [this] { return projects->isProjectOpen(); };
    }
    ~Show()
    {
        projects->closeProject();
        OvStageManager::instance()->setImplementation({});
    }
    QTemporaryDir dir;
    OvMediaLibraryManager library;
    OvProjectManager *projects = OvProjectManager::instance();
    OvStageItem real{CmdImpl::GlobalCtrl::RealStageGuid, QStringLiteral("Real")};
    OvStageItem preedit{CmdImpl::GlobalCtrl::PreeditStageGuid, QStringLiteral("Preedit")};
    QSharedPointer<OvListedStages> registry = QSharedPointer<OvListedStages>::create();
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    InvokerHelper::initOnLoad();
    QTemporaryDir home;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toLocal8Bit());
    const Show show;
    timeHandling(benchRequests());

    // A free port, so that a program on the machine holding 5000 is no matter.
    {
        QUdpSocket probe;
        probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
        OvNetControlDev::centralControlPort = probe.localPort();
    }
    OvNetDevManager::setCentralProtocolMaker([](OvControlDev *device) { return new OvVideoProtocol(device); });
    OvNetDevManager manager;
    manager.startCentralControl();
    OvNetControlDev *device = manager.find(OvNetControlDev::centralControlPort);
    if (!device || !device->isBound()) {
        std::printf("port %d is taken: no figures\n", OvNetControlDev::centralControlPort);
        return 1;
    }

    QUdpSocket echo;
    echo.bind(QHostAddress(QHostAddress::LocalHost), 0);
    QObject::connect(&echo, &QUdpSocket::readyRead, [&echo] {
        while (echo.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = echo.receiveDatagram();
            echo.writeDatagram(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
        }
    });

    std::thread client([anchor = echo.localPort()] {
        runClient(quint16(OvNetControlDev::centralControlPort), anchor);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    const int result = app.exec();
    client.join();
    manager.clear();
    return result;
}
