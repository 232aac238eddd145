#include "effects/panels/OvBlurZoomEffectPanelBody.h"

#include "effects/panels/OvBlurRadialEffectPanelBody.h"

OvBlurZoomEffectPanelBody::OvBlurZoomEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    buildForm({508, 83}, OvBlurRadialEffectPanelBody::centredBlurRows());
}
