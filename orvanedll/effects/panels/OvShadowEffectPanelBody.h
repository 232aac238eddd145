#pragma once
// The shadow panel: the shadow's colour and opacity, its size as a multiple of
// the picture's, its soft edge in pixels and its offset as an angle and a
// distance.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvShadowEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvShadowEffectPanelBody(QWidget *parent = nullptr);
};
