#include "effects/panels/OvBlurZoomEffectPanelBody.h"

#include "effects/panels/OvBlurRadialEffectPanelBody.h"

OvBlurZoomEffectPanelBody::OvBlurZoomEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    buildForm({508, 83}, OvBlurRadialEffectPanelBody::centredBlurRows(QT_TR_NOOP("中心点X："), QT_TR_NOOP("中心点Y："),
                                                                      QT_TR_NOOP("程度：")));
}
