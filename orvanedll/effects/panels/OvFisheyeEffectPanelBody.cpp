#include "effects/panels/OvFisheyeEffectPanelBody.h"

OvFisheyeEffectPanelBody::OvFisheyeEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    buildForm({490, 134},
              {{"frame", "horizontalLayout", "label_2", QT_TR_NOOP("中心点X："), "slider_centerx", "spin_centerx", 0,
                100, "centerx", hundredths},
               {"frame_2", "horizontalLayout_2", "label_3", QT_TR_NOOP("中心点Y："), "slider_centery", "spin_centery",
                0, 100, "centery", hundredths},
               {"frame_3", "horizontalLayout_3", "label_4", QT_TR_NOOP("半径："), "slider_Banjing", "spin_Banjng", 0,
                50, "radius", hundredths},
               {"frame_4", "horizontalLayout_4", "label_5", QT_TR_NOOP("数量："), "slider_Shuliang",
                "doubleSpin_shualing", 0, 500, "amount", hundredths, 144, 2, 0.01}});
}
