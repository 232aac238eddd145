#pragma once
// The wave panel: how often the picture swings (a frequency control over the
// swing's period) and how far across and down, in hundredths of it.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvWaveEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvWaveEffectPanelBody(QWidget *parent = nullptr);
};
