#include "perfinfo/OvLoopStallProbe.h"

#include <QFile>

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>

namespace {

// A tick this late is overdue: timers wake up to a millisecond late.
constexpr qint64 overdueSlackMs = 3;
constexpr int samplePeriodMs = 1;
// A sample that came late (the watcher waited for a CPU itself) counts for
// at most this much: time the watched thread may have spent runnable is not
// counted as blocked.
constexpr qint64 longestSampleNs = 3 * 1000 * 1000;
// A stop this long has its stack written (when asked for), and again every
// tenth of a second while it lasts.
constexpr qint64 firstStackMs = 250;
constexpr qint64 stackEveryMs = 100;

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The scheduler state letter of a thread of this process: 'R' running or
// runnable, 'S' asleep, 'D' asleep in the disk; 0 when unknown.
char threadState(int tid)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.read(512);
    // "tid (name) S ...": the name may hold blanks and parentheses.
    const int close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 0;
}

} // namespace

OvLoopStallProbe::OvLoopStallProbe(int tickMs) : m_tickMs(tickMs), m_tid(int(syscall(SYS_gettid)))
{
    m_clock.start();
    m_lastCpuNs = threadCpuNs();
    m_tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_tick, &QTimer::timeout, [this] { onTick(); });
    m_tick.start(m_tickMs);
    m_stacks = OvLoopStackSampler::fromEnvironment(m_tid);
    m_watcher = std::thread([this] { watch(); });
}

OvLoopStallProbe::~OvLoopStallProbe()
{
    m_running = false;
    m_watcher.join();
}

void OvLoopStallProbe::mark(const QString &phase)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_phase = phase;
}

void OvLoopStallProbe::onTick()
{
    const qint64 nowMs = m_clock.elapsed();
    const qint64 cpuNs = threadCpuNs();
    std::lock_guard<std::mutex> hold(m_lock);
    Gap gap;
    gap.wallMs = nowMs - m_lastTickMs;
    gap.cpuMs = (cpuNs - m_lastCpuNs) / 1000000;
    gap.blockedMs = m_blockedNs / 1000000;
    gap.endedAtMs = nowMs;
    gap.phase = m_phase;
    if (gap.wallMs > m_longestWall.wallMs)
        m_longestWall = gap;
    if (gap.ownMs() > m_longestOwn.ownMs())
        m_longestOwn = gap;
    m_lastTickMs = nowMs;
    m_lastCpuNs = cpuNs;
    m_blockedNs = 0;
}

void OvLoopStallProbe::watch()
{
    auto last = std::chrono::steady_clock::now();
    // The tick the stop being sampled began at, and when it is due again.
    qint64 sampledTick = -1;
    qint64 nextSampleMs = 0;
    while (m_running) {
        if (m_stacks)
            sampleStack(sampledTick, nextSampleMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(samplePeriodMs));
        const auto now = std::chrono::steady_clock::now();
        const qint64 sinceNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last).count();
        last = now;
        const char state = threadState(m_tid);
        if (state != 'S' && state != 'D')
            continue;
        std::lock_guard<std::mutex> hold(m_lock);
        // Asleep before its tick is due is the loop waiting for work.
        if (m_clock.elapsed() - m_lastTickMs > m_tickMs + overdueSlackMs)
            m_blockedNs += qMin(sinceNs, longestSampleNs);
    }
}

void OvLoopStallProbe::sampleStack(qint64 &sampledTick, qint64 &nextSampleMs)
{
    qint64 tickMs = 0;
    qint64 overdueMs = 0;
    QString phase;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        tickMs = m_lastTickMs;
        overdueMs = m_clock.elapsed() - m_lastTickMs;
        phase = m_phase;
    }
    if (sampledTick >= 0 && tickMs != sampledTick) {
        m_stacks->note(QStringLiteral("stop of %1 ms ended at %2 ms").arg(tickMs - sampledTick).arg(tickMs));
        sampledTick = -1;
    }
    if (overdueMs < firstStackMs || (sampledTick == tickMs && overdueMs < nextSampleMs))
        return;
    sampledTick = tickMs;
    nextSampleMs = overdueMs + stackEveryMs;
    m_stacks->sample(QStringLiteral("held %1 ms since %2 ms in \"%3\"").arg(overdueMs).arg(tickMs).arg(phase));
}

OvLoopStallProbe::Gap OvLoopStallProbe::longestWall() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_longestWall;
}

OvLoopStallProbe::Gap OvLoopStallProbe::longestOwn() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_longestOwn;
}

QString OvLoopStallProbe::format(const Gap &gap)
{
    return QStringLiteral("own %1 ms (cpu %2, blocked %3) of a %4 ms gap in \"%5\" at %6 ms")
        .arg(gap.ownMs())
        .arg(gap.cpuMs)
        .arg(gap.blockedMs)
        .arg(gap.wallMs)
        .arg(gap.phase)
        .arg(gap.endedAtMs);
}

QString OvLoopStallProbe::describe() const
{
    return QStringLiteral("longest gap: %1; longest own part: %2").arg(format(longestWall()), format(longestOwn()));
}
