#pragma once
// The magnify panel: the loupe's centre and radius in hundredths of the
// picture, its magnification and its soft rim.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvMagnifyEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvMagnifyEffectPanelBody(QWidget *parent = nullptr);
};
