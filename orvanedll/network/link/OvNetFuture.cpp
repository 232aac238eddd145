#include "network/OvNetFuture.h"

OvNetFuture::OvNetFuture(int waitMs) : m_waitMs(qMax(0, waitMs))
{
    m_elapsed.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { expire(); });
    m_timer.start(m_waitMs);
}

OvNetFuture::~OvNetFuture() = default;

void OvNetFuture::whenFinished(Done done)
{
    if (m_finished) {
        if (done)
            done(*this);
        return;
    }
    m_done = std::move(done);
}

void OvNetFuture::finish(const QVariant &result)
{
    end(result, true);
}

void OvNetFuture::expire()
{
    end(QVariant(), false);
}

void OvNetFuture::end(const QVariant &result, bool answered)
{
    if (m_finished)
        return;
    m_finished = true;
    m_answered = answered;
    m_result = result;
    m_timer.stop();
    // The callback may drop the last reference to this future.
    const Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(*this);
}
