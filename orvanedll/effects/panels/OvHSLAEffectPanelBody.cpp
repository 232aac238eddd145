#include "effects/panels/OvHSLAEffectPanelBody.h"

OvHSLAEffectPanelBody::OvHSLAEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    // -100 .. 100 over 0 .. 1: (control + 100) / 200.
    const OvEffectParamScale aroundHalf = OvEffectParamScale::fraction(200, 100);
    buildForm({482, 92},
              {{"frame_6", "horizontalLayout_6", "label_3", QT_TR_NOOP("亮度："), "slider_L", "spin_L", -100, 100,
                "bright", aroundHalf},
               {"frame_8", "horizontalLayout_8", "label_5", QT_TR_NOOP("饱和度："), "slider_BH", "spin_BH", -100, 100,
                "saturation", aroundHalf},
               {"frame_7", "horizontalLayout_7", "label_4", QT_TR_NOOP("对比度："), "slider_DB", "spin_DB", -100, 100,
                "contrast", aroundHalf}});
}
