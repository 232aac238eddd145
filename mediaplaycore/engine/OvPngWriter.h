#pragma once
// A picture written as PNG for speed rather than size: no row filters and
// zlib's fastest level. Qt's writer tries every filter on every row at the
// default level, which cost a third of a second for the engine's built-in
// pictures at every start of the player (two full-HD pictures and one of
// 1024 x 1024, mostly flat). Any PNG reader reads the result.
#include <QByteArray>
#include <QImage>

class OvPngWriter
{
public:
    // The picture as an 8-bit RGBA PNG (an empty array for a null picture or
    // when libpng fails).
    static QByteArray encode(const QImage& picture);
};
