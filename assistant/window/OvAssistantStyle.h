#pragma once
// The assistant's look: a dark purple palette (background #080a1e, text
// #c1d1f2, hovered and active #514464, pressed #413552, borders #7d8ca9)
// with the text font at 13 px. Its style sheet and pictures are compiled-in
// resources under ":/OvAssistanter/Resources/", drawn for this program
// (resources/assistant); button pictures are strips of four frames
// (disabled, normal, hovered, pressed).
#include <QImage>
#include <QString>

namespace OvUILIB {
class OvToolButton;
}

namespace OvAssistantStyle {
// Registers the compiled-in resources once per process.
void ensureLoaded();
// ":/OvAssistanter/Resources/" + name.
QString resourcePath(const QString &name);
// A picture of the resources, decoded once per process; a null picture when
// it cannot be read.
QImage picture(const QString &name);
// The framed dialogs' style sheet, the resource "TranscoderDialog.qss" whole;
// empty when it cannot be read.
QString dialogStyleSheet();
// The window's style sheet: the dialogs' one and the rules of the window's
// own menus and progress bars.
QString styleSheet();
// The thumbnail shown until a row's picture is made: a film frame.
QImage placeholderThumbnail();
// The strip as the button's whole look (no text).
void setButtonStrip(OvUILIB::OvToolButton *button, const QString &stripName);
// Two strips, unchecked and checked, of a checkable button.
void setCheckStrips(OvUILIB::OvToolButton *button, const QString &unchecked, const QString &checked);
// The strip stretched under the button's text, centred; `round` for the
// round buttons, whose focus outline follows their circle.
void setTextButtonStrip(OvUILIB::OvToolButton *button, const QString &stripName, const QColor &textColour,
                        bool round = false);
} // namespace OvAssistantStyle
