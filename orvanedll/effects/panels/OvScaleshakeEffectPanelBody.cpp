#include "effects/panels/OvScaleshakeEffectPanelBody.h"

OvScaleshakeEffectPanelBody::OvScaleshakeEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    buildForm({474, 64},
              {{"frame", "horizontalLayout", "label_2", QT_TR_NOOP("频率："), "slider_period", "spin_period", 0, 50,
                "period", OvEffectParamScale::period()},
               {"frame_2", "horizontalLayout_2", "label_3", QT_TR_NOOP("倍数："), "slider_intensity",
                "dSpinBox_intensity", 0, 100, "intensity", OvEffectParamScale::fraction(), 144, 2, 0.01}});
}
