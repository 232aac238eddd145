#include "effects/panels/OvOffsetEffectPanelBody.h"

OvOffsetEffectPanelBody::OvOffsetEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    buildForm({484, 84},
              {{"frame_2", "horizontalLayout_2", "label_2", QT_TR_NOOP("X偏移："), "slider_XOffset", "spin_XOffset", 0,
                100, "offx", hundredths},
               {"frame", "horizontalLayout", "label_3", QT_TR_NOOP("Y偏移："), "slider_YOffset", "spin_YOffset", 0, 100,
                "offy", hundredths},
               {"frame_3", "horizontalLayout_3", "label_4", QT_TR_NOOP("融合："), "slider_blend", "spin_blend", 0, 100,
                "blend", hundredths}});
}
