#include "w2/W2FrameReader.h"

#include "w2/W2Frame.h"

QList<QByteArray> W2FrameReader::feed(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    QList<QByteArray> frames;
    while (!m_buffer.isEmpty()) {
        const int start = m_buffer.indexOf(char(0x14));
        if (start < 0) {
            m_buffer.clear();
            break;
        }
        m_buffer.remove(0, start);
        const int length = frameAtStart();
        if (length == 0)
            break;
        if (length < 0) {
            m_buffer.remove(0, 1);
            continue;
        }
        frames.append(m_buffer.left(length));
        m_buffer.remove(0, length);
    }
    return frames;
}

int W2FrameReader::frameAtStart() const
{
    if (m_buffer.size() < 5)
        return 0;
    const int length = quint8(m_buffer.at(3)) | quint8(m_buffer.at(4)) << 8;
    if (length < W2Frame::minimumLength || length > W2Frame::maximumLength)
        return -1;
    if (m_buffer.size() < length)
        return 0;
    if (m_buffer.at(length - 2) != '\r' || m_buffer.at(length - 1) != '\n')
        return -1;
    quint8 sum = 0;
    for (int i = 0; i < length - 3; ++i)
        sum = quint8(sum + quint8(m_buffer.at(i)));
    return sum == quint8(m_buffer.at(length - 3)) ? length : -1;
}
