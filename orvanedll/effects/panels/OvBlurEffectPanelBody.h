#pragma once
// The blur panel: how far apart the blur's samples lie, in tenths of a pixel.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvBlurEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvBlurEffectPanelBody(QWidget *parent = nullptr);
};
