#include "control/devices/OvProtocolExtraction.h"


OvProtocolExtraction::OvProtocolExtraction(const QByteArray &head, const QByteArray &tail, Checksum checksum,
                                           QObject *parent)
    : QThread(parent), m_cutter(head, tail, std::move(checksum), bufferLimit)
{
}

OvProtocolExtraction::~OvProtocolExtraction()
{
    {
        std::unique_lock<std::mutex> locker(m_bufferLock);
        m_running = false;
        m_wake.notify_all();
        // The loop's end, seen through the lock, before the members go.
        if (isRunning())
            m_wake.wait(locker, [this] { return m_finished; });
    }
    wait();
}

void OvProtocolExtraction::feed(const QByteArray &bytes, const QByteArray &tag)
{
    if (bytes.isEmpty())
        return;
    std::lock_guard<std::mutex> locker(m_bufferLock);
    m_cutter.append(bytes, tag);
    m_fed = true;
    m_wake.notify_all();
    if (!m_running) {
        m_running = true;
        start();
    }
}

void OvProtocolExtraction::run()
{
    std::unique_lock<std::mutex> locker(m_bufferLock);
    while (m_running) {
        const std::vector<OvFrameCutter::Cut> cuts = m_cutter.cut();
        m_fed = false;
        // Receivers may feed again from the signal: the lock is not held.
        locker.unlock();
        for (const OvFrameCutter::Cut &cut : cuts)
            emit extraction(cut.frame, cut.tag);
        locker.lock();
        m_wake.wait(locker, [this] { return !m_running || m_fed; });
    }
    m_finished = true;
    m_wake.notify_all();
}
