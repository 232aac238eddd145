// MIDI through a private JACK server (jackd, dummy driver) started by the
// bench. Notes: 1,000 note-ons from a port of the bench's own, read by the
// MIDI input, routed by the invoker to the bindings and carried out by the
// volume setter (timed where the facade posts its command), beside a bare
// RtMidi callback on the same port in the same run: p50 and p99 of each
// note's way. Quarter frames: the file time-code worker on a thread of its
// own at 25 fps, its bytes written by the MIDI output on the main thread,
// beside a bare 10 ms timer writing the same bytes to the same port: the
// mean deviation of the arrival spacing from 10 ms of each, and the ratio.
#include "common/BenchStats.h"

#include "control/external/OvExternalControlInvoker.h"
#include "control/external/OvExternalControlSettings.h"
#include "control/external/OvMidiExtrnalControlManager.h"
#include "control/external/OvMidiIn.h"
#include "control/external/OvMidiOut.h"
#include "control/external/OvMtcDecoder.h"
#include "control/external/ProgFileQFMFrameWorker.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "project/OvProjectManager.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"

#include <RtMidi.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <mutex>

#include <unistd.h>
#include <vector>

namespace {

constexpr int Notes = 1000;
constexpr int Rounds = 3;
constexpr int SpacingMs = 3000;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double percentile(std::vector<double> values, int percent)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, values.size() * size_t(percent) / 100)];
}

void turnUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Arrival times of the quarter frames on the bench's own input port.
struct QuarterFrameClock
{
    static void heard(double, std::vector<unsigned char> *message, void *self)
    {
        auto *clock = static_cast<QuarterFrameClock *>(self);
        if (message && !message->empty() && (*message)[0] == 0xF1) {
            std::lock_guard<std::mutex> lock(clock->guard);
            clock->arrivals.push_back(nowNs());
        }
    }
    // Mean absolute deviation of the spacing from 10 ms, in ms.
    double deviationMs()
    {
        std::lock_guard<std::mutex> lock(guard);
        double sum = 0;
        for (size_t i = 1; i < arrivals.size(); ++i)
            sum += std::fabs((arrivals[i] - arrivals[i - 1]) / 1e6 - 10.0);
        return arrivals.size() > 1 ? sum / double(arrivals.size() - 1) : 0;
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(guard);
        return arrivals.size();
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(guard);
        arrivals.clear();
    }
    std::mutex guard;
    std::vector<qint64> arrivals;
};

struct Latencies
{
    std::vector<double> ours, bare;
};

Latencies noteRound(RtMidiOut &keys, std::atomic<qint64> &bareAt, qint64 &postedAt, int &posted)
{
    Latencies round;
    for (int note = 0; note < Notes; ++note) {
        const int before = posted;
        bareAt = 0;
        const std::vector<unsigned char> message{0x90, 60, 100};
        const qint64 sent = nowNs();
        keys.sendMessage(&message);
        turnUntil([&] { return posted != before && bareAt != 0; }, 1000);
        if (posted == before || bareAt == 0)
            continue;
        round.ours.push_back((postedAt - sent) / 1e6);
        round.bare.push_back((bareAt - sent) / 1e6);
    }
    return round;
}

double oursSpacing(QuarterFrameClock &clock)
{
    QThread thread;
    auto *worker = new ProgFileQFMFrameWorker;
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(worker, &OvQfmFrameWorker::sSendQfmPlus, OvMidiOut::instance(), &OvMidiOut::sendTimeCodeMessage);
    thread.start();
    const qint64 start = nowNs();
    QMetaObject::invokeMethod(worker, [worker, start] {
        worker->setSource([start]() -> std::optional<qint64> { return (nowNs() - start) / 1000000; });
        worker->startPositionTimer();
    }, Qt::BlockingQueuedConnection);
    clock.clear();
    QElapsedTimer ran;
    ran.start();
    turnUntil([&] { return ran.elapsed() >= SpacingMs; }, SpacingMs + 1000);
    QMetaObject::invokeMethod(worker, [worker] { worker->stopTimers(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    turnUntil([] { return false; }, 100);
    return clock.deviationMs();
}

double bareSpacing(QuarterFrameClock &clock, RtMidiOut &writer)
{
    int piece = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const QByteArray bytes = OvMtcDecoder::mtcQuarterFrame(TCPacket::make(1, 1, 0, 0, 0), piece++ % 8);
        writer.sendMessage(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()));
    });
    clock.clear();
    timer.start(10);
    QElapsedTimer ran;
    ran.start();
    turnUntil([&] { return ran.elapsed() >= SpacingMs; }, SpacingMs + 1000);
    timer.stop();
    turnUntil([] { return false; }, 100);
    return clock.deviationMs();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A JACK client whose server went away must report it, not die.
    std::signal(SIGPIPE, SIG_IGN);
    QTemporaryDir home(QStringLiteral("/dev/shm/midi-bench-XXXXXX"));
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    // A fixed name: JACK gives a registry entry back only to a server of
    // the same name.
    const QByteArray server = "ov-midi-bench";
    qputenv("JACK_DEFAULT_SERVER", server);
    qputenv("JACK_NO_AUDIO_RESERVATION", "1");
    qputenv("OV_MIDI_API", "jack");
    QApplication app(argc, argv);
    QProcess jack;
    jack.setStandardOutputFile(home.filePath(QStringLiteral("jackd.log")));
    jack.setStandardErrorFile(home.filePath(QStringLiteral("jackd.log")));
    jack.start(QStandardPaths::findExecutable(QStringLiteral("jackd")),
               {"-n", QString::fromLatin1(server), "-t", "10000", "-d", "dummy", "-r", "48000", "-p", "128"});
    if (!jack.waitForStarted(5000)) {
        std::fprintf(stderr, "jackd does not start\n");
        return 1;
    }
    // The server is up when its socket is there.
    const QString socket = QStringLiteral("/dev/shm/jack-%1/%2/jack_0").arg(getuid()).arg(QString::fromLatin1(server));
    for (int tries = 0; tries < 100 && !QFile::exists(socket); ++tries)
        QThread::msleep(100);
    QThread::msleep(200);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nOrvane.info=false"));
    OvConfiger::setDefaultRegRoot(home.path());
    InvokerHelper::initOnLoad();
    OvConfiger *settings = OvConfiger::instance();
    OvExternalControlSettings::registerIn(settings);
    for (const auto &setting : {std::pair<const char *, QVariant>{"RT_AutoTesting", true}, {"RealMode", true},
                                {"MidiAllChn", true}, {"MTCOutDevs", QStringLiteral("QF")}, {"MTCOutFPS", 1}})
        settings->setConfigValue(QLatin1String(setting.first), setting.second);
    OvMediaLibraryManager library;
    QDir().mkpath(home.filePath(QStringLiteral("show")));
    OvProjectManager::instance()->createProject(home.filePath(QStringLiteral("show/Bench.y4")), QString());
    OvUserCallerImpl facade;
    int posted = 0;
    qint64 postedAt = 0;
    facade.setPostObserver([&](const OvCMD::CommandPtr &) {
        postedAt = nowNs();
        ++posted;
    });

    // The bench's own ports: the peer's keys, and where quarter frames land.
    RtMidiOut keys(RtMidi::UNIX_JACK, "bench peer");
    keys.openVirtualPort("Keys");
    QuarterFrameClock quarterFrames;
    RtMidiIn landing(RtMidi::UNIX_JACK, "bench peer");
    landing.ignoreTypes(false, false, false);
    landing.setCallback(&QuarterFrameClock::heard, &quarterFrames);
    landing.openVirtualPort("QF");
    std::atomic<qint64> bareAt{0};
    RtMidiIn bare(RtMidi::UNIX_JACK, "bench bare");
    bare.setCallback([](double, std::vector<unsigned char> *, void *at) { *static_cast<std::atomic<qint64> *>(at) = nowNs(); },
                     &bareAt);
    for (unsigned port = 0; port < bare.getPortCount(); ++port)
        if (bare.getPortName(port).find("Keys") != std::string::npos)
            bare.openPort(port, "bare");
    RtMidiOut bareWriter(RtMidi::UNIX_JACK, "bench bare");
    for (unsigned port = 0; port < bareWriter.getPortCount(); ++port)
        if (bareWriter.getPortName(port).find("QF") != std::string::npos)
            bareWriter.openPort(port, "bare");

    OvExternalControlInvoker::instance()->addDevice(OvMidiIn::instance());
    OvMidiExtrnalControlManager *bindings = OvMidiExtrnalControlManager::instance();
    MidiInvokeConf volume = bindings->invokeConf(100003);
    volume.chno = {0, 1, 60};
    bindings->setInvokeConf(100003, volume);
    turnUntil([] { return OvMidiIn::instance()->deviceList().values().contains(QStringLiteral("Keys")); }, 3000);
    if (!bare.isPortOpen() || !OvMidiIn::instance()->deviceList().values().contains(QStringLiteral("Keys"))) {
        std::fprintf(stderr, "the bench's ports are not listed\n");
        return 1;
    }
    turnUntil([] { return OvMidiOut::instance()->isOpened(OvMidiOut::instance()->deviceList().key(QStringLiteral("QF"))); },
              3000);

    std::vector<double> p99Ratios, spacingRatios;
    for (int round = 0; round < Rounds; ++round) {
        const Latencies notes = noteRound(keys, bareAt, postedAt, posted);
        const double bareDeviation = bareSpacing(quarterFrames, bareWriter);
        const double oursDeviation = oursSpacing(quarterFrames);
        const double oursP99 = percentile(notes.ours, 99), bareP99 = percentile(notes.bare, 99);
        p99Ratios.push_back(bareP99 > 0 ? oursP99 / bareP99 : 0);
        spacingRatios.push_back(bareDeviation > 0 ? oursDeviation / bareDeviation : 0);
        std::printf("round %d: %zu of %d notes; note to setter p50 %.2f ms p99 %.2f ms; bare RtMidi callback p50 %.2f "
                    "ms p99 %.2f ms (p99 ratio %.2f); quarter-frame spacing deviation ours %.3f ms, bare 10 ms timer "
                    "%.3f ms (ratio %.2f)\n",
                    round + 1, notes.ours.size(), Notes, percentile(notes.ours, 50), oursP99,
                    percentile(notes.bare, 50), bareP99, p99Ratios.back(), oursDeviation, bareDeviation,
                    spacingRatios.back());
    }
    std::printf("median ratios: note p99 %.2f (goal: p99 under 5 ms), quarter-frame spacing deviation %.2f "
                "(goal <= 1.5)\n",
                BenchStats::median(p99Ratios), BenchStats::median(spacingRatios));
    OvProjectManager::instance()->closeProject();
    jack.terminate();
    jack.waitForFinished(15000);
    return 0;
}
