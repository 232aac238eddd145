#include "effects/panels/OvMosaicEffectPanelBody.h"

OvMosaicEffectPanelBody::OvMosaicEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    const OvEffectParamScale blocks = OvEffectParamScale::blockCount();
    // A count of no blocks would be no block size at all: one block is the
    // fewest.
    buildForm({488, 149},
              {{"frame_6", "horizontalLayout_6", "label_2", QT_TR_NOOP("X："), "slider_left", "spin_left", 0, 100,
                "left", hundredths},
               {"frame", "horizontalLayout", "label_3", QT_TR_NOOP("Y："), "slider_bottom", "spin_bottom", 0, 100,
                "bottom", hundredths},
               {"frame_3", "horizontalLayout_3", "label_4", QT_TR_NOOP("宽："), "slider_width", "spin_width", 0, 100,
                "width", hundredths},
               {"frame_2", "horizontalLayout_2", "label_5", QT_TR_NOOP("高："), "slider_height", "spin_height", 0, 100,
                "height", hundredths},
               {"frame_4", "horizontalLayout_4", "label_6", QT_TR_NOOP("水平块数："), "slider_ph", "spin_ph", 1, 200,
                "ph", blocks},
               {"frame_5", "horizontalLayout_5", "label_7", QT_TR_NOOP("垂直块数："), "slider_pv", "spin_pv", 1, 200,
                "pv", blocks}});
}
