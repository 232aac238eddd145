#include "features/diagnostics/OvAutoTestTurnQueue.h"

#include <QMetaObject>
#include <QPointer>

void OvAutoTestTurnQueue::later(std::function<void()> change)
{
    m_waiting.push_back(std::move(change));
    postNext();
}

void OvAutoTestTurnQueue::postNext()
{
    if (m_posted || m_waiting.empty())
        return;
    m_posted = true;
    // A call posted while the posted calls are delivered waits for the next
    // pass, so timers, input and painting come between two changes.
    QMetaObject::invokeMethod(&m_context, [this] { runNext(); }, Qt::QueuedConnection);
}

void OvAutoTestTurnQueue::runNext()
{
    m_posted = false;
    if (m_waiting.empty())
        return;
    const std::function<void()> change = std::move(m_waiting.front());
    m_waiting.pop_front();
    // A change that waits with the event loop turning runs the next one only
    // after it ended, as when they ran one after the other in the tick; the
    // queue may go with the dialog meanwhile.
    const QPointer<QObject> alive(&m_context);
    m_changing = true;
    change();
    if (!alive)
        return;
    m_changing = false;
    postNext();
}
