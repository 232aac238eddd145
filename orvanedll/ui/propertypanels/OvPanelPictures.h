#pragma once
// The pictures of the property pages' buttons: a check button takes its two
// pictures when the program has them, else the toolkit's check-box look, so
// a button never paints as nothing.
#include <QString>

namespace OvUILIB {
class OvToolButton;
}

namespace OvPanelPictures {
void setCheckPictures(OvUILIB::OvToolButton *button, const QString &unchecked, const QString &checked);
}
