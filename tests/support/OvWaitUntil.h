#pragma once
// Polls a condition until it holds or the time is up: waitUntil for work on
// threads of its own (no Qt event loop is turned meanwhile), turnEventsUntil
// for work that comes through this thread's events.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

namespace OvTest {

// Answers whether the condition held within timeoutMs milliseconds.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= limit)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Turns this thread's event loop until the condition holds or the time is
// up, for work that reaches the test through events (sockets, timers,
// posted calls). Answers whether the condition held. The thread sleeps
// until the next event; a tick every 5 ms checks again a condition that
// another thread changes (processEvents with a time limit alone returns at
// once when nothing is pending: a wait spun a core).
inline bool turnEventsUntil(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(5);
    while (!condition()) {
        if (clock.elapsed() >= timeoutMs)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Then what else is pending (up to 5 ms of it), so that the
        // condition is asked once the events that came together ran.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Turns this thread's events for at least `ms` milliseconds and then once
// more, so that every timer due by the end has run, and deletes what was
// deleted later, as QTest::qWait does. (qWait may come back from its last
// sleep past a timer that came due during it: on a loaded machine a 20 ms
// wait missed a product's 5 ms timer.)
inline void turnEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    turnEventsUntil([&clock, ms] { return clock.elapsed() >= ms; }, ms);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace OvTest
