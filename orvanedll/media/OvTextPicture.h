#pragma once
// The picture of the text kinds (clock, timer): rows of text, each centred
// in an equal share of the picture's height, in one font and colour on a
// background that replaces the pixels (a transparent background stays
// transparent).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QStringList>

namespace OvTextPicture {
// Sizes from records and peers: a larger picture is refused.
constexpr int maxSide = 16384;

// A 32-bit premultiplied picture, or a null one (logged) when the size is
// empty or out of bounds.
QImage draw(const QSize &size, const QColor &background, const QColor &pen, const QFont &font,
            const QStringList &rows);
}
