#include "effects/panels/KaleidoscopeEffectPanelBody.h"

KaleidoscopeEffectPanelBody::KaleidoscopeEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    const OvEffectParamScale degrees = OvEffectParamScale::whole();
    buildForm({588, 135},
              {{"frame_4", "horizontalLayout_4", "label_2", QT_TR_NOOP("中心点X："), "slider_CenterX", "spin_CenterX",
                0, 100, "centerx", hundredths, 63},
               {"frame_3", "horizontalLayout_3", "label_3", QT_TR_NOOP("中心点Y："), "slider_CenterY", "spin_CenterY",
                0, 100, "centery", hundredths, 63},
               {"frame", "horizontalLayout", "label_4", QT_TR_NOOP("段角度："), "slider_AngleIn", "spin_AngleIn", 0,
                360, "angleIn", degrees, 144},
               {"frame_2", "horizontalLayout_2", "label_5", QT_TR_NOOP("偏移角度："), "slider_OffsetAngle",
                "spin_OffsetAngle", 0, 360, "offsetAngle", degrees, 63}});
}
