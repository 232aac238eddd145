#include "control/devices/OvFrameCutter.h"

#include "shell/OvLogCategories.h"

OvFrameCutter::OvFrameCutter(const QByteArray &head, const QByteArray &tail, Checksum checksum, int limit)
    : m_head(head), m_tail(tail), m_checksum(std::move(checksum)), m_limit(limit)
{
}

void OvFrameCutter::append(const QByteArray &bytes, const QByteArray &tag)
{
    if (bytes.isEmpty())
        return;
    m_buffer.append(bytes);
    m_pieces.push_back({int(bytes.size()), tag});
}

std::vector<OvFrameCutter::Cut> OvFrameCutter::cut()
{
    std::vector<Cut> cuts;
    while (!m_buffer.isEmpty() && !m_head.isEmpty()) {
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
    if (m_buffer.size() > m_limit)
        consume(int(m_buffer.size()));
    return cuts;
}

QByteArray OvFrameCutter::tagAt(int position) const
{
    int start = 0;
    for (const Piece &piece : m_pieces) {
        if (position < start + piece.size)
            return piece.tag;
        start += piece.size;
    }
    return QByteArray();
}

void OvFrameCutter::consume(int count)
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
