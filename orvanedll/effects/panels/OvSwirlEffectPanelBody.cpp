#include "effects/panels/OvSwirlEffectPanelBody.h"

OvSwirlEffectPanelBody::OvSwirlEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    buildForm({387, 106},
              {{"frame_cut_top", "horizontalLayout_32", "label_2", QT_TR_NOOP("中心点X："), "slider_x", "spin_x", 0,
                100, "cx", hundredths, 40},
               {"frame_cut_top_2", "horizontalLayout_28", "label_3", QT_TR_NOOP("中心点Y："), "slider_y", "spin_y", 0,
                100, "cy", hundredths, 40},
               {"frame_cut_top_3", "horizontalLayout_29", "label_4", QT_TR_NOOP("半径："), "slider_radius",
                "spin_radius", 0, 50, "r", hundredths, 40},
               {"frame_cut_top_5", "horizontalLayout_31", "label_5", QT_TR_NOOP("角度："), "slider_angle", "spin_angle",
                -7200, 7200, "angle", OvEffectParamScale::whole(), 40}});
}
