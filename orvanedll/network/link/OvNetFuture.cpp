#include "network/link/OvNetFuture.h"

#include "invoker/InvokerHelper.h"

namespace {

int timeoutTypeId()
{
    static const int id = qRegisterMetaType<OvNetFuture::TimeoutMark>("__Timeout");
    return id;
}

} // namespace

const QVariant OvNetFuture::Timeout = [] {
    const OvNetFuture::TimeoutMark mark;
    return QVariant(timeoutTypeId(), &mark);
}();

bool OvNetFuture::isTimeout(const QVariant &value)
{
    return value.userType() == timeoutTypeId();
}

OvNetFuture::OvNetFuture(int waitTime) : m_waitMs(qMax(0, waitTime)), m_timer(new QTimer(this))
{
    m_elapsed.start();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &OvNetFuture::timeOut);
    m_timer->start(m_waitMs);
}

OvNetFuture::~OvNetFuture() = default;

void OvNetFuture::setResult(const QVariant &result)
{
    if (m_finished)
        return;
    m_finished = true;
    m_result = result;
    m_timer->stop();
    // The callback may drop the last reference to this future.
    const Done done = std::move(m_done);
    m_done = nullptr;
    Q_EMIT finished(result);
    if (done)
        done(*this);
}

bool OvNetFuture::countDown()
{
    if (m_count <= 0)
        return false;
    if (--m_count > 0)
        return false;
    setResult(true);
    return true;
}

void OvNetFuture::timeOut()
{
    setResult(Timeout);
}

bool OvNetFuture::waitForFinished(int ms)
{
    InvokerHelper::waitUntil(ms, [this] { return m_finished; }, QEventLoop::ExcludeUserInputEvents);
    return m_finished;
}

void OvNetFuture::whenFinished(Done done)
{
    if (m_finished) {
        if (done)
            done(*this);
        return;
    }
    m_done = std::move(done);
}
