#pragma once
// The scale-shake panel: how often the picture pulses (a frequency control
// over the pulse's period) and by how much of its size.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvScaleshakeEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvScaleshakeEffectPanelBody(QWidget *parent = nullptr);
};
