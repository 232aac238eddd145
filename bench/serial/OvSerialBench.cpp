// Serial round trips through a pty pair made by socat: the program's end
// writes a 10-byte frame, a thread on the far end writes every byte back
// the moment it reads it, and the time until the whole frame is back on
// the main thread is one trip, 2000 trips a round. Ours: OvSerialPort,
// whose worker reads the port and hands the bytes to the main thread by a
// queued signal. The anchor, in the same run and interleaved round by
// round: a QSerialPort on the main thread that reads on readyRead. Prints
// p50 and p99 of both (the median of three rounds), ours over the
// anchor's; then four idle open ports for 10 s and each worker thread's
// CPU from /proc, in percent of one core.
#include "common/BenchStats.h"
#include "control/devices/OvSerialPort.h"
#include "support/OvPtyPair.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int trips = 2000;
constexpr int rounds = 3;
constexpr int idlePorts = 4;
constexpr int idleSeconds = 10;
const QByteArray frame = QByteArray::fromHex("1400000a005500730d0a");

// Writes back whatever the far end reads until stopped.
class FarEcho
{
public:
    explicit FarEcho(const QString &far)
    {
        m_fd = ::open(QFile::encodeName(far).constData(), O_RDWR | O_NOCTTY);
        m_thread = std::thread([this] { run(); });
    }
    ~FarEcho()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }

private:
    void run()
    {
        char buffer[256];
        while (!m_stop) {
            pollfd waiting{m_fd, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0 && ::write(m_fd, buffer, size_t(n)) != n)
                break;
        }
    }

    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

struct Trips
{
    double p50 = 0;
    double p99 = 0;
};

Trips figures(std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100]};
}

// One trip: write, then run this thread's events until the frame is back.
template <typename Write>
double trip(QByteArray &received, Write write)
{
    received.clear();
    QElapsedTimer clock;
    clock.start();
    write();
    while (received.size() < frame.size())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return double(clock.nsecsElapsed()) / 1000.0;
}

Trips ourRound(OvSerialPort &port, QByteArray &received)
{
    std::vector<double> micros;
    for (int n = 0; n < trips; ++n)
        micros.push_back(trip(received, [&] { port.write(frame.constData(), frame.size()); }));
    return figures(micros);
}

Trips anchorRound(QSerialPort &port, QByteArray &received)
{
    std::vector<double> micros;
    for (int n = 0; n < trips; ++n)
        micros.push_back(trip(received, [&] { port.write(frame); }));
    return figures(micros);
}

// utime + stime of the threads named OvSerialPort, in clock ticks.
std::vector<long> workerTicks()
{
    std::vector<long> ticks;
    for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "OvSerialPort")
            continue;
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        ticks.push_back(fields.value(11).toLong() + fields.value(12).toLong());
    }
    return ticks;
}

void idleCost(const QTemporaryDir &dir)
{
    std::vector<std::unique_ptr<OvTest::PtyPair>> pairs;
    std::vector<std::unique_ptr<OvSerialPort>> ports;
    for (int n = 0; n < idlePorts; ++n) {
        pairs.push_back(std::make_unique<OvTest::PtyPair>(dir.filePath(QStringLiteral("idle%1").arg(n)),
                                                          dir.filePath(QStringLiteral("idleFar%1").arg(n))));
        pairs.back()->start();
        ports.push_back(std::make_unique<OvSerialPort>());
        ports.back()->open(pairs.back()->nearPath());
    }
    const std::vector<long> before = workerTicks();
    QEventLoop idle;
    QTimer::singleShot(idleSeconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    const std::vector<long> after = workerTicks();
    const double tick = double(sysconf(_SC_CLK_TCK));
    std::printf("idle workers: %zu of %d open ports\n", after.size(), idlePorts);
    for (size_t n = 0; n < after.size() && n < before.size(); ++n)
        std::printf("  worker %zu: %.3f %% of one core over %d s\n", n,
                    100.0 * double(after[n] - before[n]) / tick / idleSeconds, idleSeconds);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    if (!OvTest::PtyPair::available()) {
        std::printf("no socat\n");
        return 1;
    }
    QTemporaryDir dir;
    OvTest::PtyPair ours(dir.filePath(QStringLiteral("ours")), dir.filePath(QStringLiteral("oursFar")));
    OvTest::PtyPair bare(dir.filePath(QStringLiteral("bare")), dir.filePath(QStringLiteral("bareFar")));
    if (!ours.start() || !bare.start()) {
        std::printf("socat pairs not made\n");
        return 1;
    }
    FarEcho oursEcho(ours.farPath());
    FarEcho bareEcho(bare.farPath());

    QByteArray oursReceived;
    OvSerialPort port;
    QObject::connect(&port, &OvSerialPort::response, &app,
                     [&oursReceived](const QByteArray &bytes) { oursReceived += bytes; });
    if (!port.open(ours.nearPath())) {
        std::printf("OvSerialPort did not open\n");
        return 1;
    }
    QByteArray bareReceived;
    QSerialPort anchor(bare.nearPath());
    QObject::connect(&anchor, &QSerialPort::readyRead, [&] { bareReceived += anchor.readAll(); });
    if (!anchor.open(QIODevice::ReadWrite)) {
        std::printf("QSerialPort did not open\n");
        return 1;
    }
    std::vector<double> ourP50, ourP99, bareP50, bareP99;
    for (int r = 0; r < rounds; ++r) {
        const Trips mine = ourRound(port, oursReceived);
        const Trips theirs = anchorRound(anchor, bareReceived);
        ourP50.push_back(mine.p50);
        ourP99.push_back(mine.p99);
        bareP50.push_back(theirs.p50);
        bareP99.push_back(theirs.p99);
    }
    const double p50 = BenchStats::median(ourP50);
    const double anchorP50 = BenchStats::median(bareP50);
    std::printf("10-byte round trip over a pty pair, %d trips x %d rounds\n", trips, rounds);
    std::printf("  OvSerialPort: p50 %.1f us, p99 %.1f us\n", p50, BenchStats::median(ourP99));
    std::printf("  QSerialPort (readyRead): p50 %.1f us, p99 %.1f us\n", anchorP50, BenchStats::median(bareP99));
    std::printf("  p50 ratio ours/anchor: %.2f (goal <= 2)\n", p50 / anchorP50);
    port.close();
    idleCost(dir);
    return 0;
}
