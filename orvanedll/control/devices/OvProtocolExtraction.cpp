#include "control/devices/OvProtocolExtraction.h"

#include "shell/OvLogCategories.h"

#include <QMutexLocker>

OvProtocolExtraction::OvProtocolExtraction(const QByteArray &head, const QByteArray &tail, Checksum checksum,
                                           QObject *parent)
    : QThread(parent), m_head(head), m_tail(tail), m_checksum(std::move(checksum))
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
    m_buffer.append(bytes);
    m_pieces.push_back({int(bytes.size()), tag});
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
        const std::vector<Cut> cuts = cutFrames();
        if (m_buffer.size() > bufferLimit)
            consume(int(m_buffer.size()));
        m_fed = false;
        // Receivers may feed again from the signal: the lock is not held.
        locker.unlock();
        for (const Cut &cut : cuts)
            emit extraction(cut.frame, cut.tag);
        locker.relock();
        if (m_running && !m_fed)
            m_wake.wait(&m_bufferLock);
    }
}

std::vector<OvProtocolExtraction::Cut> OvProtocolExtraction::cutFrames()
{
    std::vector<Cut> cuts;
    while (!m_buffer.isEmpty()) {
        const int a = int(m_buffer.indexOf(m_head));
        const int b = m_tail.isEmpty() ? (a < 0 ? -1 : int(m_buffer.indexOf(m_head, a + m_head.size())))
                                       : int(m_buffer.indexOf(m_tail));
        if (a < 0 || b < 0)
            break;
        const int end = b + int(m_tail.size());
        if (b > a) {
            const QByteArray frame = m_buffer.mid(a, end - a);
            if (!m_checksum || m_checksum(frame))
                cuts.push_back({frame, tagAt(end - 1)});
            else
                qCDebug(orvaneCategory) << "sum error!" << frame.toHex(' ');
        }
        consume(end);
    }
    return cuts;
}

QByteArray OvProtocolExtraction::tagAt(int position) const
{
    int start = 0;
    for (const Piece &piece : m_pieces) {
        if (position < start + piece.size)
            return piece.tag;
        start += piece.size;
    }
    return QByteArray();
}

void OvProtocolExtraction::consume(int count)
{
    m_buffer.remove(0, count);
    while (count > 0 && !m_pieces.empty()) {
        Piece &front = m_pieces.front();
        if (front.size > count) {
            front.size -= count;
            break;
        }
        count -= front.size;
        m_pieces.pop_front();
    }
}
