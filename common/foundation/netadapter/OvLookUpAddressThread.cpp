#include "netadapter/OvLookUpAddressThread.h"

#include <QHostInfo>

namespace {

std::mutex &lookUpTextMutex()
{
    static std::mutex mutex;
    return mutex;
}

QString &lookUpText()
{
    static QString text;
    return text;
}

} // namespace

OvLookUpAddressThread::OvLookUpAddressThread(QObject *parent)
    : OvLookUpAddressThread(&OvLookUpAddressThread::resolveLocalHostName, parent)
{
}

OvLookUpAddressThread::OvLookUpAddressThread(Resolver resolver, QObject *parent)
    : QThread(parent), m_resolver(std::move(resolver))
{
    lookUp();
}

OvLookUpAddressThread::~OvLookUpAddressThread()
{
    setStopRequested(true);
    wait();
}

void OvLookUpAddressThread::setStopRequested(bool stop)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopRequested = stop;
    if (stop)
        m_wake.notify_all();
}

bool OvLookUpAddressThread::stopRequested() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopRequested;
}

void OvLookUpAddressThread::setLookUpInterval(int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_interval = milliseconds;
}

QString OvLookUpAddressThread::localAddressText()
{
    std::lock_guard<std::mutex> lock(lookUpTextMutex());
    return lookUpText();
}

QList<QHostAddress> OvLookUpAddressThread::resolveLocalHostName()
{
    return QHostInfo::fromName(QHostInfo::localHostName()).addresses();
}

void OvLookUpAddressThread::lookUp()
{
    const QList<QHostAddress> addresses = m_resolver ? m_resolver() : QList<QHostAddress>();
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            std::lock_guard<std::mutex> lock(lookUpTextMutex());
            lookUpText() = address.toString();
            return;
        }
    }
    // Nothing usable: the previous text stays.
}

void OvLookUpAddressThread::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopRequested) {
        lock.unlock();
        lookUp();
        lock.lock();
        m_wake.wait_for(lock, std::chrono::milliseconds(m_interval),
                        [this] { return m_stopRequested; });
    }
}
