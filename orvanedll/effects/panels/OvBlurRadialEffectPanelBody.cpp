#include "effects/panels/OvBlurRadialEffectPanelBody.h"

OvBlurRadialEffectPanelBody::OvBlurRadialEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    buildForm({539, 100}, centredBlurRows(QT_TR_NOOP("中心点X："), QT_TR_NOOP("中心点Y："), QT_TR_NOOP("程度：")));
}

std::vector<OvEffectRowSpec> OvBlurRadialEffectPanelBody::centredBlurRows(const char *centreX, const char *centreY,
                                                                          const char *amount)
{
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    return {{"frame_2", "horizontalLayout_2", "label_2", centreX, "slider_centerx", "spin_centerx", 0,
             100, "centerx", hundredths},
            {"frame", "horizontalLayout", "label_3", centreY, "slider_centery", "spin_centery", 0, 100,
             "centery", hundredths},
            {"frame_3", "horizontalLayout_3", "label_4", amount, "slider_sampleSpeed", "spin_sampleSpeed",
             0, 100, "sampleSpeed", hundredths}};
}
