// OSC messages sent from a second thread over 127.0.0.1, read by the OSC
// input, matched by the bindings manager and carried out by the command
// table's volume setter (counted where the facade posts its command, which
// then runs at once), beside a bare QUdpSocket reader of the same datagrams
// in the same run. A second figure sends messages that are parsed, packed,
// decoded and matched against the 56 bindings but call nothing (the global
// stop's trigger with 0), to tell the input's own way from the volume
// command's. Prints messages per second of each beside the anchor's and the
// ratios, and the 99th percentile of one datagram's way to the setter when
// the input is idle (one message at a time). The "Orvane" category's info
// lines are off, as in a station whose log keeps warnings only, and the
// settings live in memory (/dev/shm).
#include "common/BenchStats.h"

#include "control/external/OvExternalControlInvoker.h"
#include "control/external/OvExternalControlSettings.h"
#include "control/external/OvOsc.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "project/OvProjectManager.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int Messages = 20000;
constexpr int IdleMessages = 2000;
constexpr int Rounds = 3;

QByteArray padded(const char *text)
{
    QByteArray bytes(text);
    bytes.append('\0');
    while (bytes.size() % 4)
        bytes.append('\0');
    return bytes;
}

QByteArray floatMessage(const char *address, float x);

// /osc/play/GlobalVolume ,f k/64: each step a new volume, so every message
// reaches the facade.
QByteArray volumeMessage(int sequence)
{
    return floatMessage("/osc/play/GlobalVolume", float(sequence % 63 + 1) / 64.0f);
}

// /osc/play/GlobalStop ,f 0: parsed, matched and formed by the trigger's
// rule, which calls nothing for 0.
QByteArray stopZeroMessage(int)
{
    return floatMessage("/osc/play/GlobalStop", 0.0f);
}

QByteArray floatMessage(const char *address, float x)
{
    quint32 bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    QByteArray argument(4, '\0');
    qToBigEndian(bits, argument.data());
    return padded(address) + padded(",f") + argument;
}

quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

using MakeMessage = QByteArray (*)(int sequence);

void blast(quint16 port, int count, MakeMessage make)
{
    QUdpSocket out;
    for (int sequence = 0; sequence < count; ++sequence) {
        out.writeDatagram(make(sequence), QHostAddress::LocalHost, port);
        // Keeps the receive buffer from overflowing at either reader.
        if (sequence % 64 == 63)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Turns the loop until `done` holds or nothing came for a while; the time
// from the start to the last arrival.
double runUntilQuiet(const std::function<int()> &arrived, int expected, QElapsedTimer &clock)
{
    int seen = -1;
    qint64 lastArrival = 0;
    QElapsedTimer quiet;
    quiet.start();
    // In an event loop, as the program runs: the settings store writes a
    // changed value with the others of its save spacing then.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (arrived() != seen) {
            seen = arrived();
            lastArrival = clock.nsecsElapsed();
            quiet.restart();
        }
        if (arrived() >= expected || quiet.elapsed() >= 500)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    return double(lastArrival) * 1e-9;
}

struct Figures
{
    double perSecond;
    int delivered;
};

// Counts what reached the counter (the setter, or the input's actions).
Figures oursRound(quint16 port, int &counter, MakeMessage make)
{
    counter = 0;
    QElapsedTimer clock;
    clock.start();
    std::thread sender(blast, port, Messages, make);
    const double seconds = runUntilQuiet([&] { return counter; }, Messages, clock);
    sender.join();
    return {counter / seconds, counter};
}

Figures anchorRound()
{
    QUdpSocket reader;
    reader.bind(QHostAddress(QHostAddress::LocalHost), 0);
    int read = 0;
    QObject::connect(&reader, &QUdpSocket::readyRead, [&] {
        while (reader.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = reader.receiveDatagram();
            if (!datagram.data().isEmpty())
                ++read;
        }
    });
    QElapsedTimer clock;
    clock.start();
    std::thread sender(blast, reader.localPort(), Messages, volumeMessage);
    const double seconds = runUntilQuiet([&] { return read; }, Messages, clock);
    sender.join();
    return {read / seconds, read};
}

double idleP99Us(quint16 port, int &posted)
{
    QUdpSocket out;
    std::vector<double> micros;
    for (int sequence = 0; sequence < IdleMessages; ++sequence) {
        const int before = posted;
        QElapsedTimer clock;
        clock.start();
        out.writeDatagram(volumeMessage(sequence), QHostAddress::LocalHost, port);
        while (posted == before && clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        micros.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    return micros[size_t(micros.size() * 99 / 100)];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The volume command stores the setting (a sweep's steps written a few
    // times a second, with their save spacing); in memory the bench times
    // the input's way rather than the disk.
    QTemporaryDir home(QStringLiteral("/dev/shm/extcontrol-bench-XXXXXX"));
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nOrvane.info=false"));
    OvConfiger::setDefaultRegRoot(home.path());
    InvokerHelper::initOnLoad();
    OvConfiger *settings = OvConfiger::instance();
    OvExternalControlSettings::registerIn(settings);
    settings->setConfigValue(QStringLiteral("RT_AutoTesting"), true);
    settings->setConfigValue(QStringLiteral("RealMode"), true);
    OvMediaLibraryManager library;
    QDir().mkpath(home.filePath(QStringLiteral("show")));
    OvProjectManager::instance()->createProject(home.filePath(QStringLiteral("show/Bench.y4")), QString());
    if (!OvProjectManager::instance()->isProjectOpen()) {
        std::fprintf(stderr, "no project could be opened\n");
        return 1;
    }
    OvUserCallerImpl facade;
    int posted = 0;
    facade.setPostObserver([&posted](const OvCMD::CommandPtr &) { ++posted; });
    const quint16 port = freePort();
    settings->setConfigValue(QStringLiteral("OSCInPort"), port);
    settings->setConfigValue(QStringLiteral("OSCInEnable"), true);
    OvExternalControlInvoker::instance()->addDevice(OvOsc::instance());
    if (!OvOsc::instance()->followSettings()) {
        std::fprintf(stderr, "%s\n", qPrintable(OvOsc::instance()->lastError()));
        return 1;
    }
    int actions = 0;
    QObject::connect(OvOsc::instance(), &OvExternalControlDevice::controlAction, [&actions] { ++actions; });
    std::vector<double> toSetter;
    std::vector<double> matched;
    for (int round = 0; round < Rounds; ++round) {
        const Figures anchor = anchorRound();
        const Figures volume = oursRound(port, posted, volumeMessage);
        const Figures stop = oursRound(port, actions, stopZeroMessage);
        toSetter.push_back(volume.perSecond / anchor.perSecond);
        matched.push_back(stop.perSecond / anchor.perSecond);
        std::printf("round %d: bare QUdpSocket %.0f msg/s (%d read); to the volume setter and its command %.0f msg/s "
                    "(%d of %d), ratio %.3f; parsed and matched, no call %.0f msg/s (%d), ratio %.2f\n",
                    round + 1, anchor.perSecond, anchor.delivered, volume.perSecond, volume.delivered, Messages,
                    toSetter.back(), stop.perSecond, stop.delivered, matched.back());
    }
    std::printf("median ratios: to the volume setter %.3f, parsed and matched %.2f (goal >= 0.5)\n",
                BenchStats::median(toSetter), BenchStats::median(matched));
    std::printf("idle p99 datagram to setter %.0f us (goal < 2000)\n", idleP99Us(port, posted));
    OvOsc::instance()->close({});
    OvProjectManager::instance()->closeProject();
    return 0;
}
