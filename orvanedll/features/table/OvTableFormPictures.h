#pragma once
// The picture strips of the table editor's nine format buttons (bold,
// italic, underline and the six alignments): each an unchecked and a
// checked four-frame strip (disabled, normal, hovered, pressed) under
// ":/subtitledialog/Resources/subtitledialog/", "btn_" + stem or
// "btn_sel" + stem + "_dis_nor_hot_pre.png". Where the resources lack a
// strip it is drawn here: a letter or a line glyph on a dark or blue ground.
#include <QImage>
#include <QString>

namespace OvUILIB {
class OvToolButton;
}

class OvTableFormPictures
{
public:
    // "wenzijiacu" (bold), "wenzixieti" (italic), "wenzixiahuaxian"
    // (underline), "wenzizuoduiqi", "wenzijuzhong", "wenziyouduiqi" (left,
    // centre, right), "wenzishang", "wenzizhong", "wenzixia" (top, middle,
    // bottom).
    static void install(OvUILIB::OvToolButton *button, const QString &stem);
    static QString resourcePath(const QString &stem, bool checked);
    static QImage drawnStrip(const QString &stem, bool checked);
};
