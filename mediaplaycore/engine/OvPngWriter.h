#pragma once
// Pictures written as PNG for speed rather than size: no row filters and
// zlib's fastest level. Qt's writer tries every filter on every row at the
// default level, which cost a third of a second for the engine's built-in
// pictures at every start of the player (two full-HD pictures and one of
// 1024 x 1024, mostly flat); stb's writer took as long for a captured
// frame. Any PNG reader reads the result.
#include <QByteArray>
#include <QImage>

#include <cstdint>

class OvPngWriter
{
public:
    // The byte order of a pixel of four bytes in memory.
    enum class Order { Rgba, Bgra };

    // The picture as an 8-bit RGBA PNG (an empty array for a null picture or
    // when libpng fails).
    static QByteArray encode(const QImage& picture);
    // Rows of width pixels of four bytes each, `stride` bytes apart, as an
    // 8-bit RGBA PNG (empty when the sizes are not positive or libpng fails).
    static QByteArray encode(const uint8_t* rows, int width, int height, int stride, Order order);
};
