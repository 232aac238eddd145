#include "control/protocols/OvSpliceFrameReader.h"

QList<QByteArray> OvSpliceFrameReader::feed(const QByteArray &piece)
{
    QList<QByteArray> frames;
    for (const char value : piece) {
        const auto byte = std::uint8_t(value);
        if (!m_inFrame) {
            if (byte != 0xE9)
                continue;
            m_buffer[0] = byte;
            m_count = 1;
            m_inFrame = true;
            continue;
        }
        if (m_count >= bufferSize) {
            m_inFrame = false;
            m_count = 0;
            continue;
        }
        m_buffer[m_count++] = byte;
        if (byte != 0x0A)
            continue;
        const QByteArray frame(reinterpret_cast<const char *>(m_buffer.data()), m_count);
        if (frameHolds(frame))
            frames.append(frame);
        m_inFrame = false;
        m_count = 0;
    }
    return frames;
}

bool OvSpliceFrameReader::frameHolds(const QByteArray &frame)
{
    const int size = frame.size();
    if (size < 4 || quint8(frame.at(size - 1)) != 0x0A || quint8(frame.at(size - 2)) != 0x0D)
        return false;
    unsigned sum = 0;
    for (int at = 0; at < size - 3; ++at)
        sum += quint8(frame.at(at));
    return (sum & 0xFF) == quint8(frame.at(size - 3));
}
