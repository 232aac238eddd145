#pragma once
// Cuts the bytes a W2 sends on its serial port into whole frames: skips to
// the next 0x14, waits for the length the frame names and hands the frame
// out when its trailer and checksum hold. A byte that starts no valid frame
// is dropped, so the reader finds its way back after noise or a lost byte.
#include <QByteArray>
#include <QList>

class W2FrameReader
{
public:
    // The frames completed by these bytes, in order.
    QList<QByteArray> feed(const QByteArray &bytes);
    // Bytes kept while a frame is incomplete; never more than one frame.
    int pending() const { return int(m_buffer.size()); }

private:
    // -1: the frame at the buffer's start is invalid; 0: incomplete; else its length.
    int frameAtStart() const;

    QByteArray m_buffer;
};
