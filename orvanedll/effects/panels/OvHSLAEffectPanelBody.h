#pragma once
// The HSLA panel: brightness, saturation and contrast, each from -100 to 100
// around the unchanged picture in the middle (stored 0 to 1, 0.5 unchanged).
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvHSLAEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvHSLAEffectPanelBody(QWidget *parent = nullptr);
};
