#pragma once
// The zoom blur panel: the centre the picture streaks towards and how far.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvBlurZoomEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvBlurZoomEffectPanelBody(QWidget *parent = nullptr);
};
