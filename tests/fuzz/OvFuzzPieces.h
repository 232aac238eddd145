#pragma once
// The input of the targets that read a stream in pieces: the first byte
// picks the piece size (1 to 64), the rest is the stream; none for an empty
// or oversized input.
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace OvFuzz {

struct Pieces
{
    int pieceSize = 1;
    QByteArray bytes;
};

inline std::optional<Pieces> piecesOf(const uint8_t *data, size_t size, size_t limit = 8192)
{
    if (size < 1 || size > limit)
        return std::nullopt;
    return Pieces{1 + data[0] % 64, QByteArray(reinterpret_cast<const char *>(data) + 1, int(size) - 1)};
}

} // namespace OvFuzz
