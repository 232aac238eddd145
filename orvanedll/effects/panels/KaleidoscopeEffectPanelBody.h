#pragma once
// The kaleidoscope panel: the pattern's centre in hundredths of the picture,
// the angle of one mirrored wedge and the pattern's turn, in degrees.
#include "effects/panels/OvEffectRowsPanelBody.h"

class KaleidoscopeEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit KaleidoscopeEffectPanelBody(QWidget *parent = nullptr);
};
