#pragma once
// Cuts whole frames out of a byte stream that arrives in arbitrary pieces:
// a frame runs from a head marker to the first tail marker after it (or,
// with no tail, to the next head). Cutting runs on a thread of its own that
// sleeps until bytes are fed. Each frame is emitted with the tag of the
// piece that completed it (a device's reply-to record), so a reply goes to
// whoever sent the frame even when later pieces came from someone else.
// Bytes before a head are dropped; a buffer that grows past 1024 bytes
// without a frame is emptied.
#include <QByteArray>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <deque>
#include <vector>
#include <functional>

class OvProtocolExtraction : public QThread
{
    Q_OBJECT
public:
    using Checksum = std::function<bool(const QByteArray &)>;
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
    struct Piece
    {
        int size;
        QByteArray tag;
    };
    struct Cut
    {
        QByteArray frame;
        QByteArray tag;
    };

    std::vector<Cut> cutFrames();
    QByteArray tagAt(int position) const;
    void consume(int count);

    const QByteArray m_head;
    const QByteArray m_tail;
    const Checksum m_checksum;
    QByteArray m_buffer;
    std::deque<Piece> m_pieces;
    bool m_running = false;
    bool m_fed = false;
    QMutex m_bufferLock;
    QWaitCondition m_wake;
};
