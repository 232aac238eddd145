#include "effects/panels/OvMagnifyEffectPanelBody.h"

OvMagnifyEffectPanelBody::OvMagnifyEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    buildForm({501, 142},
              {{"frame_2", "horizontalLayout_2", "label_2", QT_TR_NOOP("中心点X："), "slider_centerx", "spin_CX", 0,
                100, "centerx", hundredths},
               {"frame_3", "horizontalLayout_3", "label_3", QT_TR_NOOP("中心点Y："), "slider_centery", "spin_CY", 0,
                100, "centery", hundredths},
               {"frame", "horizontalLayout", "label_4", QT_TR_NOOP("半径："), "slider_size", "spin_size", 5, 50,
                "size", hundredths},
               {"frame_5", "horizontalLayout_5", "label_5", QT_TR_NOOP("倍数："), "slider_mag", "doubleSpin_mag", 100,
                600, "mag", hundredths, 144, 2, 0.01},
               // The rim is at most a twentieth of the radius: 2000ths.
               {"frame_4", "horizontalLayout_4", "label", QT_TR_NOOP("羽化："), "slider_feather", "spin_feather", 0,
                100, "featheramount", OvEffectParamScale::fraction(2000)}});
}
