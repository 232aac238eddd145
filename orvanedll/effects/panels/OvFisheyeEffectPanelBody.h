#pragma once
// The fisheye panel: the lens's centre and radius in hundredths of the
// picture and its exponent (1 leaves the picture as it is).
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvFisheyeEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvFisheyeEffectPanelBody(QWidget *parent = nullptr);
};
