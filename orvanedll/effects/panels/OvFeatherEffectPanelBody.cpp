#include "effects/panels/OvFeatherEffectPanelBody.h"

OvFeatherEffectPanelBody::OvFeatherEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    buildForm({490, 26}, {{"frame_5", "horizontalLayout_5", "label_2", QT_TR_NOOP("半径："), "slider_Feather",
                           "spin_Feather", 0, 100, "feather", OvEffectParamScale::fraction()}});
}
