#pragma once
// Keeps a control that changes continuously (a dragged slider) from running
// a command on every step: a change runs at once when the last one ran at
// least the interval ago, else it waits for the end of the interval, a newer
// change replacing the waiting one. flush runs the waiting change at once
// (on release), so the last value always goes out, and only once.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class OvEditThrottle : public QObject
{
public:
    static constexpr int defaultInterval = 100;

    explicit OvEditThrottle(QObject *parent = nullptr, int intervalMs = defaultInterval);

    void request(std::function<void()> change);
    void flush();
    // Drops the waiting change (the page shows another file).
    void cancel();
    bool isWaiting() const { return bool(m_waiting); }

private:
    void run(std::function<void()> change);

    int m_interval;
    QElapsedTimer m_sinceLast;
    QTimer m_timer;
    std::function<void()> m_waiting;
};
