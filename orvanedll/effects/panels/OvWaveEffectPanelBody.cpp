#include "effects/panels/OvWaveEffectPanelBody.h"

OvWaveEffectPanelBody::OvWaveEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    buildForm({496, 103},
              {{"frame", "horizontalLayout", "label_2", QT_TR_NOOP("频率："), "slider_period", "spin_period", 0, 50,
                "period", OvEffectParamScale::period()},
               {"frame_2", "horizontalLayout_2", "label_3", QT_TR_NOOP("X偏移："), "slider_x", "spin_x", 0, 100, "x",
                hundredths},
               {"frame_3", "horizontalLayout_3", "label_4", QT_TR_NOOP("Y偏移："), "slider_y", "spin_y", 0, 100, "y",
                hundredths}});
}
