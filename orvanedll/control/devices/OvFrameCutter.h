#pragma once
// The cutting of frames out of a byte stream: a frame runs from a head
// marker to the first tail marker (or, with no tail, to the next head).
// Bytes before a head are dropped with the cut after them; a buffer that
// holds more than `limit` bytes after cutting is emptied. Each frame keeps
// the tag of the piece that completed it. Not thread-safe: the extractor
// guards it.
#include <QByteArray>

#include <deque>
#include <functional>
#include <vector>

class OvFrameCutter
{
public:
    using Checksum = std::function<bool(const QByteArray &)>;
    struct Cut
    {
        QByteArray frame;
        QByteArray tag;
    };

    OvFrameCutter(const QByteArray &head, const QByteArray &tail, Checksum checksum, int limit);

    void append(const QByteArray &bytes, const QByteArray &tag);
    std::vector<Cut> cut();
    int buffered() const { return int(m_buffer.size()); }

private:
    struct Piece
    {
        int size;
        QByteArray tag;
    };
    QByteArray tagAt(int position) const;
    void consume(int count);

    const QByteArray m_head;
    const QByteArray m_tail;
    const Checksum m_checksum;
    const int m_limit;
    QByteArray m_buffer;
    std::deque<Piece> m_pieces;
};
