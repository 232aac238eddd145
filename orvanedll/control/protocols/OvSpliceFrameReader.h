#pragma once
// Cuts a splicer's frames out of its byte stream: a frame runs from 0xE9 to
// the first 0x0A, arrives in any number of pieces, and counts when a 0x0D
// stands before its 0x0A and its third byte from the end is the sum (mod
// 256) of every byte before it. One reader per protocol object; a frame
// that reaches the buffer's size without its end is dropped.
#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>

class OvSpliceFrameReader
{
public:
    static constexpr int bufferSize = 1024;

    // The good frames completed by the piece, in order.
    QList<QByteArray> feed(const QByteArray &piece);
    static bool frameHolds(const QByteArray &frame);

private:
    std::array<std::uint8_t, bufferSize> m_buffer{};
    int m_count = 0;
    bool m_inFrame = false;
};
