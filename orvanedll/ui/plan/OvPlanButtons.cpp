#include "ui/plan/OvPlanButtons.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

namespace OvPlanButtons {

const char *const moveStrip = ":/effect/Resources/effect/btn_centre_caokong_dis_nor_hot_press.png";

OvUILIB::OvToolButton *make(const char *objectName, const QString &text, const QString &strip, QWidget *parent)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setText(text);
    const QImage picture = OvUILIB::buttonPicture(strip);
    if (picture.isNull())
        OvUILIB::setTextButtonStyle(button);
    else
        OvUILIB::setImageTextStyle(button, picture);
    return button;
}

} // namespace OvPlanButtons
