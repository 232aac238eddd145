#pragma once
// The swirl panel: the swirled disc's centre and radius in hundredths of the
// picture and the turn at its centre in degrees.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvSwirlEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvSwirlEffectPanelBody(QWidget *parent = nullptr);
};
