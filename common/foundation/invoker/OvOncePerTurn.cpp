#include "invoker/OvOncePerTurn.h"

OvOncePerTurn::OvOncePerTurn(QObject *context, std::function<void()> call)
    : m_context(context), m_call(std::move(call))
{
}

void OvOncePerTurn::request()
{
    if (m_pending)
        return;
    m_pending = true;
    // The context guards the posted call: a context deleted meanwhile (and
    // this object with it, as its member) drops it.
    QMetaObject::invokeMethod(
        m_context,
        [this] { runNow(); },
        Qt::QueuedConnection);
}

void OvOncePerTurn::runNow()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_call();
}
