#pragma once
// The tester's changes to the running program, one per event-loop turn: an
// operation that removes five outputs or seeks five files would otherwise
// hold the window for as many waits on the render thread in one tick. The
// changes keep their order; each runs in a later turn than the one that
// asked it, after the window has drawn and answered in between. Main thread
// only; changes still waiting when the queue goes are dropped. The tester
// takes no tick while the queue is busy, as no tick came while its changes
// ran inside the one before.
#include <QObject>

#include <deque>
#include <functional>

class OvAutoTestTurnQueue
{
public:
    OvAutoTestTurnQueue() = default;
    OvAutoTestTurnQueue(const OvAutoTestTurnQueue &) = delete;
    OvAutoTestTurnQueue &operator=(const OvAutoTestTurnQueue &) = delete;

    void later(std::function<void()> change);
    int waiting() const { return int(m_waiting.size()); }
    // Changes wait, or one runs (waiting with the event loop turning).
    bool busy() const { return m_changing || !m_waiting.empty(); }

private:
    void postNext();
    void runNext();

    QObject m_context;
    std::deque<std::function<void()>> m_waiting;
    bool m_posted = false;
    bool m_changing = false;
};
