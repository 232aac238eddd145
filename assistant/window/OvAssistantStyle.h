#pragma once
// The assistant's look: a dark purple palette with the text font at 13 px,
// and the pictures it draws itself (its resources hold none).
#include <QImage>
#include <QString>

namespace OvAssistantStyle {
// The window's style sheet (background #080a1e, text #c1d1f2, hovered and
// active #514464, pressed #413552, borders #7d8ca9).
QString styleSheet();
// The thumbnail shown until a row's picture is made: a film frame.
QImage placeholderThumbnail();
} // namespace OvAssistantStyle
