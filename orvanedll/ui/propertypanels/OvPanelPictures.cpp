#include "ui/propertypanels/OvPanelPictures.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QImage>

namespace OvPanelPictures {

void setCheckPictures(OvUILIB::OvToolButton *button, const QString &unchecked, const QString &checked)
{
    if (QImage(unchecked).isNull() || QImage(checked).isNull())
        OvUILIB::setCheckBoxStyle(button);
    else
        OvUILIB::setCheckImageFiles(button, unchecked, checked);
}

} // namespace OvPanelPictures
