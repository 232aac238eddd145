#pragma once
// How the library's by-name entries for host programs and scripts wait for a
// state the program reaches through its own events (a picture shown, a task
// fired, the library settled): the event loop turns until the condition
// holds or the time is up. Between events the thread sleeps; a tick every
// few milliseconds checks again a condition another thread changes. (A loop
// of processEvents with a time limit never sleeps: a wait of a minute cost
// a core for that minute.) Main thread only.
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Answers whether the condition held within timeoutMs.
inline bool waitForHostState(const std::function<bool()> &done, int timeoutMs, int recheckMs = 20)
{
    QElapsedTimer waited;
    waited.start();
    QTimer tick;
    tick.start(recheckMs);
    while (!done()) {
        if (waited.elapsed() >= timeoutMs)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Then what else is pending, so that the condition is asked once
        // the events that came together ran.
        QCoreApplication::processEvents(QEventLoop::AllEvents, recheckMs);
    }
    return true;
}

// Turns the events for that long, as a run of the program would meanwhile.
inline void turnHostEventsFor(int ms)
{
    waitForHostState([] { return false; }, ms);
}

// The scenes' "until" step: "<file>|<ms>" waits for the file a scene writes
// once it has looked; "found" or "timed out".
inline QString waitForHostFile(const QString &argument)
{
    const QString path = argument.section(QLatin1Char('|'), 0, 0);
    const bool found =
        waitForHostState([path] { return QFile::exists(path); }, argument.section(QLatin1Char('|'), 1).toInt(), 50);
    return found ? QStringLiteral("found") : QStringLiteral("timed out");
}
