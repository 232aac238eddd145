#include "effects/panels/OvShadowEffectPanelBody.h"

OvShadowEffectPanelBody::OvShadowEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    const OvEffectParamScale channel = OvEffectParamScale::fraction(255);
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    const OvEffectParamScale whole = OvEffectParamScale::whole();
    buildForm({672, 215},
              {{"frame", "horizontalLayout", "label_2", QT_TR_NOOP("红："), "slider_r", "spin_r", 0, 255, "r", channel},
               {"frame_2", "horizontalLayout_2", "label_3", QT_TR_NOOP("绿："), "slider_g", "spin_g", 0, 255, "g",
                channel},
               {"frame_3", "horizontalLayout_3", "label_4", QT_TR_NOOP("蓝："), "slider_b", "spin_b", 0, 255, "b",
                channel},
               {"frame_4", "horizontalLayout_4", "label_5", QT_TR_NOOP("透明度："), "slider_A", "spin_A", 0, 100, "a",
                hundredths},
               {"frame_5", "horizontalLayout_5", "label_6", QT_TR_NOOP("大小："), "slider_Size", "spin_g_3", 80, 200,
                "size", hundredths, 144, 2, 0.1},
               {"frame_6", "horizontalLayout_6", "label_7", QT_TR_NOOP("虚化值："), "slider_gram", "spin_gram", 0, 100,
                "gram", whole},
               {"frame_7", "horizontalLayout_7", "label_8", QT_TR_NOOP("旋转角度："), "slider_angle", "spin_angle", 0,
                359, "angle", whole},
               {"frame_8", "horizontalLayout_8", "label_9", QT_TR_NOOP("距离："), "slider_distance", "spin_diatance",
                0, 200, "distance", whole}});
}
