#include "control/devices/OvProtocolExtraction.h"

#include <QMutexLocker>

OvProtocolExtraction::OvProtocolExtraction(const QByteArray &head, const QByteArray &tail, Checksum checksum,
                                           QObject *parent)
    : QThread(parent), m_cutter(head, tail, std::move(checksum), bufferLimit)
{
}

OvProtocolExtraction::~OvProtocolExtraction()
{
    {
        QMutexLocker locker(&m_bufferLock);
        m_running = false;
        m_wake.wakeAll();
    }
    wait();
}

void OvProtocolExtraction::feed(const QByteArray &bytes, const QByteArray &tag)
{
    if (bytes.isEmpty())
        return;
    QMutexLocker locker(&m_bufferLock);
    m_cutter.append(bytes, tag);
    m_fed = true;
    m_wake.wakeAll();
    if (!m_running) {
        m_running = true;
        start();
    }
}

void OvProtocolExtraction::run()
{
    QMutexLocker locker(&m_bufferLock);
    while (m_running) {
        const std::vector<OvFrameCutter::Cut> cuts = m_cutter.cut();
        m_fed = false;
        // Receivers may feed again from the signal: the lock is not held.
        locker.unlock();
        for (const OvFrameCutter::Cut &cut : cuts)
            emit extraction(cut.frame, cut.tag);
        locker.relock();
        if (m_running && !m_fed)
            m_wake.wait(&m_bufferLock);
    }
}
