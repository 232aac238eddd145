// The central-control port as a console meets it: a client thread on
// 127.0.0.1 sends a class-0 request (the fixed reading) and waits for its
// reply, 2000 times; the server is the network device manager's port-5000
// device with the central-control protocol on this process's main thread.
// The anchor, in the same run and interleaved with it: a bare QUdpSocket on
// the main thread that writes each datagram back the moment it is read.
// Prints p50 and p99 of both (the median of three rounds each), our p99 over
// the anchor's, and the requests one socket answers per second with 32 in
// flight.
#include "common/BenchStats.h"

#include "control/devices/OvControlDev.h"
#include "control/devices/OvNetControlDev.h"
#include "control/devices/OvNetDevManager.h"
#include "control/protocols/OvVideoProtocol.h"
#include "invoker/InvokerHelper.h"

#include <QCoreApplication>
#include <QLoggingCategory>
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

const unsigned char request[] = {0x14, 0x00, 0x0E, 0x0A, 0x00, 0x00, 0x00, 0x2C, 0x0D, 0x0A};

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

    bool send(quint16 port)
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return sendto(fd, request, sizeof request, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) == sizeof request;
    }
    bool receive()
    {
        char reply[2048];
        return recv(fd, reply, sizeof reply, 0) > 0;
    }
    // The round-trip times in microseconds; empty when a reply was lost.
    std::vector<double> roundTrips(quint16 port)
    {
        std::vector<double> times;
        for (int i = 0; i < trips; ++i) {
            const double start = nowUs();
            if (!send(port) || !receive())
                return {};
            times.push_back(nowUs() - start);
        }
        return times;
    }
    // Replies per second with a window of requests in flight.
    double throughput(quint16 port)
    {
        for (int i = 0; i < inFlight; ++i)
            send(port);
        long answered = 0;
        const double start = nowUs();
        while (nowUs() - start < throughputMs * 1000.0) {
            if (!receive())
                break;
            ++answered;
            send(port);
        }
        for (int i = 0; i < inFlight && receive(); ++i) {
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

void runClient(quint16 ours, quint16 anchor)
{
    Client client;
    Figures our;
    Figures bare;
    // Warm both paths (the extractor's thread starts on the first frame).
    client.roundTrips(ours);
    client.roundTrips(anchor);
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> a = client.roundTrips(anchor);
        const std::vector<double> o = client.roundTrips(ours);
        if (a.empty() || o.empty()) {
            std::printf("a reply was lost in round %d\n", round);
            continue;
        }
        bare.p50.push_back(percentile(a, 0.5));
        bare.p99.push_back(percentile(a, 0.99));
        our.p50.push_back(percentile(o, 0.5));
        our.p99.push_back(percentile(o, 0.99));
    }
    const double anchorRate = client.throughput(anchor);
    const double ourRate = client.throughput(ours);
    const double ourP99 = BenchStats::median(our.p99);
    const double anchorP99 = BenchStats::median(bare.p99);
    std::printf("central control request (fixed reading) over 127.0.0.1:%u, %d trips x %d rounds\n", ours, trips,
                rounds);
    std::printf("  ours:   p50 %8.1f us  p99 %8.1f us\n", BenchStats::median(our.p50), ourP99);
    std::printf("  anchor: p50 %8.1f us  p99 %8.1f us  (bare QUdpSocket echo)\n", BenchStats::median(bare.p50),
                anchorP99);
    std::printf("  p99 ratio ours/anchor: %.2f\n", anchorP99 > 0 ? ourP99 / anchorP99 : 0.0);
    std::printf("  answered per second, %d in flight: ours %.0f  anchor %.0f  ratio %.2f\n", inFlight, ourRate,
                anchorRate, anchorRate > 0 ? ourRate / anchorRate : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    InvokerHelper::initOnLoad();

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
