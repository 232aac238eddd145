#pragma once
// The pictures of the time line's buttons, drawn as vector glyphs named
// after the designed picture files, so they stay sharp at every scale and
// need no picture resources. Each state of a button (normal, hovered,
// pressed, disabled) takes its own shade.
#include <QString>

class QPainter;
class QRectF;

namespace OvUILIB {
class OvToolButton;
}

class OvTimeLineGlyphs
{
public:
    // The button shows `picture`, or `checkedPicture` while checked.
    static void install(OvUILIB::OvToolButton *button, const QString &picture, const QString &checkedPicture = {});
    static void paint(QPainter &painter, const QString &picture, const QRectF &area, int state);
    // Whether a glyph is drawn for the picture name.
    static bool knows(const QString &picture);
};
