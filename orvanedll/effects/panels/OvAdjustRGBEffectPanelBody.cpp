#include "effects/panels/OvAdjustRGBEffectPanelBody.h"

OvAdjustRGBEffectPanelBody::OvAdjustRGBEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    buildForm({560, 74},
              {{"frame", "horizontalLayout", "label_2", QT_TR_NOOP("红："), "slider_r", "spin_r", -100, 100, "r",
                hundredths},
               {"frame_2", "horizontalLayout_2", "label_3", QT_TR_NOOP("绿："), "slider_g", "spin_g", -100, 100, "g",
                hundredths},
               {"frame_3", "horizontalLayout_3", "label_4", QT_TR_NOOP("蓝："), "slider_b", "spin_b", -100, 100, "b",
                hundredths}});
}
