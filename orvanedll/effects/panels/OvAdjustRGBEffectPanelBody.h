#pragma once
// The adjust RGB panel: the offset added to each of red, green and blue, in
// hundredths from -1 to 1.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvAdjustRGBEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvAdjustRGBEffectPanelBody(QWidget *parent = nullptr);
};
