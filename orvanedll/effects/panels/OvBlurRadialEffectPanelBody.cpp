#include "effects/panels/OvBlurRadialEffectPanelBody.h"

OvBlurRadialEffectPanelBody::OvBlurRadialEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    buildForm({539, 100}, centredBlurRows());
}

std::vector<OvEffectRowSpec> OvBlurRadialEffectPanelBody::centredBlurRows()
{
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    return {{"frame_2", "horizontalLayout_2", "label_2", QT_TR_NOOP("中心点X："), "slider_centerx", "spin_centerx", 0,
             100, "centerx", hundredths},
            {"frame", "horizontalLayout", "label_3", QT_TR_NOOP("中心点Y："), "slider_centery", "spin_centery", 0, 100,
             "centery", hundredths},
            {"frame_3", "horizontalLayout_3", "label_4", QT_TR_NOOP("程度："), "slider_sampleSpeed", "spin_sampleSpeed",
             0, 100, "sampleSpeed", hundredths}};
}
