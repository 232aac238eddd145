#include "ui/OvEditThrottle.h"

OvEditThrottle::OvEditThrottle(QObject *parent, int intervalMs) : QObject(parent), m_interval(intervalMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OvEditThrottle::flush);
}

void OvEditThrottle::request(std::function<void()> change)
{
    if (!m_sinceLast.isValid() || m_sinceLast.elapsed() >= m_interval) {
        m_timer.stop();
        m_waiting = nullptr;
        run(std::move(change));
        return;
    }
    m_waiting = std::move(change);
    if (!m_timer.isActive())
        m_timer.start(int(qMax<qint64>(1, m_interval - m_sinceLast.elapsed())));
}

void OvEditThrottle::flush()
{
    m_timer.stop();
    if (!m_waiting)
        return;
    std::function<void()> change = std::move(m_waiting);
    m_waiting = nullptr;
    run(std::move(change));
}

void OvEditThrottle::cancel()
{
    m_timer.stop();
    m_waiting = nullptr;
}

void OvEditThrottle::run(std::function<void()> change)
{
    m_sinceLast.start();
    change();
}
