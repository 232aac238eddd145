#pragma once
// Measures how long the event loop of the thread that makes it stops
// turning, and how much of each stop is the code's own rather than the
// machine's. A timer on the thread ticks every few milliseconds; the time
// between two ticks is a gap. On a loaded machine a gap
// grows while the thread waits for a CPU, which says nothing about the code,
// so each gap is also told as its own part: the thread's CPU time within
// the gap plus the time a watching thread saw it asleep (blocked in a
// system call: a socket, a lock, a disk read) while its tick was overdue.
// Time spent runnable but not running is left out. An idle machine gives
// own = gap; a loaded one a larger gap for the same own part.
//
// Marks name the phases of a run, so that the longest gaps say where they
// happened. The tests use it, and so does the tester's host command, which
// tells how long the running tester held the window. With OV_STALL_STACKS
// set, the watching thread also writes the thread's stack to that file
// whenever a tick is overdue by more than a quarter of a second.
#include "perfinfo/OvLoopStackSampler.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class OvLoopStallProbe
{
public:
    struct Gap
    {
        qint64 wallMs = 0;     // between the two ticks
        qint64 cpuMs = 0;      // the thread's CPU time in it
        qint64 blockedMs = 0;  // seen asleep while the tick was overdue
        qint64 endedAtMs = 0;  // since the probe started
        QString phase;         // the mark in force when it ended
        qint64 ownMs() const { return cpuMs + blockedMs; }
    };

    explicit OvLoopStallProbe(int tickMs = 5);
    ~OvLoopStallProbe();
    OvLoopStallProbe(const OvLoopStallProbe &) = delete;
    OvLoopStallProbe &operator=(const OvLoopStallProbe &) = delete;

    // Names the phase that starts now (thread-safe).
    void mark(const QString &phase);
    // The gap with the longest wall time, and the one with the longest own
    // part, up to the last tick.
    Gap longestWall() const;
    Gap longestOwn() const;
    // Both, for a failure message or a figure.
    QString describe() const;

private:
    void onTick();
    void watch();
    void sampleStack(qint64 &sampledTick, qint64 &nextSampleMs);
    static QString format(const Gap &gap);

    const int m_tickMs;
    QTimer m_tick;
    QElapsedTimer m_clock;
    mutable std::mutex m_lock;
    // Guarded by m_lock.
    qint64 m_lastTickMs = 0;
    qint64 m_lastCpuNs = 0;
    qint64 m_blockedNs = 0;
    QString m_phase;
    Gap m_longestWall;
    Gap m_longestOwn;
    // The watched thread, as the kernel names it.
    int m_tid = 0;
    std::unique_ptr<OvLoopStackSampler> m_stacks;
    std::atomic<bool> m_running{true};
    std::thread m_watcher;
};
