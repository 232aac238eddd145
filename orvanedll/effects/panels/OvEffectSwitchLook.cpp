#include "effects/panels/OvEffectSwitchLook.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

void setEffectSwitchLook(OvUILIB::OvToolButton *button)
{
    static const QString folder = QStringLiteral(":/settingPanel/Resources/settingPanel/");
    button->setCheckable(true);
    OvUILIB::setCheckImagesWithText(button, OvUILIB::buttonPicture(folder + QStringLiteral("btn_notcheck_dis_nor_hot_pre.png")),
                                    OvUILIB::buttonPicture(folder + QStringLiteral("btn_check_dis_nor_hot_pre.png")));
}
