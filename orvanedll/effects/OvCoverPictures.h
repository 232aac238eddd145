#pragma once
// The mask pictures of cover shapes, as the player core's cover effect reads
// them: 32-bit ARGB, not premultiplied (in memory each pixel is blue, green,
// red, alpha, rows without gaps), transparent inside the shape and opaque
// black outside. The core keeps the inside while the cover's "reverse" is
// off; the flag travels as that parameter, so a shape's picture is the same
// reversed or not. Pictures are returned by value: each caller holds its
// own until the core has copied it.
// Main thread only.
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVector>

struct CoverShape;

// The picture of a whole shape: a built-in kind's cached picture, the
// polygon drawn at its size, or the picture file (the transparent picture
// when the file is missing or refused); a null image for "no picture" and
// for a polygon without a usable size.
QImage coverShapePicture(const CoverShape &shape);

// The cached picture of a built-in kind (0 to 9 and 13); a null image for
// any other kind. Looking a kind up adds nothing to the cache.
QImage builtInCoverPicture(int kind);

// A mask of the size (at most 8192 a side): the polygon's inside
// transparent (all bytes 0), the rest opaque black, edges antialiased. An
// empty polygon gives opaque black everywhere; an empty or invalid size a
// null image.
QImage maskFromPolygon(const QSize &size, const QVector<QPointF> &polygon);
