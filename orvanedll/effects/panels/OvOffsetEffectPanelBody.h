#pragma once
// The offset panel: how far the picture shifts, wrapping round, across and
// down in hundredths of it, and how much of the unshifted picture shows.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvOffsetEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvOffsetEffectPanelBody(QWidget *parent = nullptr);
};
