#pragma once
// The text forms that every media record uses in its data pack: colours as
// "red,green,blue,alpha" and fonts (and brushes) as Base64 of their
// data-stream bytes, written and read at stream version 18.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QString>

namespace OvRecordText {
QString colorToText(const QColor &color);
// Four parts or more: the first four as red, green, blue and alpha (a part
// that is not a number reads as 0); fewer parts, or a component outside 0 to
// 255: opaque black.
QColor colorFromText(const QString &text);
QString fontToText(const QFont &font);
// A text that does not hold a font gives the default font.
QFont fontFromText(const QString &text);
QString brushToText(const QBrush &brush);
// A text that does not hold a brush, or whose gradient claims more stops
// than its bytes hold, gives the empty brush.
QBrush brushFromText(const QString &text);
}
