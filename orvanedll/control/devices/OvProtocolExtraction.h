#pragma once
// Cuts whole frames out of a byte stream that arrives in arbitrary pieces
// (OvFrameCutter) on a thread of its own that sleeps until bytes are fed.
// Each frame is emitted with the tag of the piece that completed it (a
// device's reply-to record), so a reply goes to whoever sent the frame even
// when later pieces came from someone else. A buffer that grows past 1024
// bytes without a frame is emptied.
#include "control/devices/OvFrameCutter.h"

#include <QByteArray>
#include <QThread>

#include <condition_variable>
#include <mutex>

class OvProtocolExtraction : public QThread
{
    Q_OBJECT
public:
    using Checksum = OvFrameCutter::Checksum;
    static constexpr int bufferLimit = 1024;

    OvProtocolExtraction(const QByteArray &head, const QByteArray &tail, Checksum checksum,
                         QObject *parent = nullptr);
    ~OvProtocolExtraction() override;

    // Any thread; wakes the cutter (started on the first call).
    void feed(const QByteArray &bytes, const QByteArray &tag = QByteArray());

signals:
    // On the cutter's thread, one frame at a time, in stream order.
    void extraction(const QByteArray &frame, const QByteArray &tag);

protected:
    void run() override;

private:
    OvFrameCutter m_cutter;
    bool m_running = false;
    bool m_fed = false;
    bool m_finished = false;
    // Standard locks, which the thread checker sees (Qt's inline ones it
    // does not).
    std::mutex m_bufferLock;
    std::condition_variable m_wake;
};
