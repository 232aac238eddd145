#include "effects/panels/OvBlurEffectPanelBody.h"

OvBlurEffectPanelBody::OvBlurEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    buildForm({451, 24}, {{"frame", "horizontalLayout", "label_2", QT_TR_NOOP("程度："), "slider_sampleSpeed",
                           "spin_sampleSpeed", 0, 100, "sampleSpeed", OvEffectParamScale::fraction(10)}});
}
