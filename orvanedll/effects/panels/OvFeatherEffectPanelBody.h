#pragma once
// The feather panel: how wide the picture's soft edge is, in hundredths of it.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvFeatherEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvFeatherEffectPanelBody(QWidget *parent = nullptr);
};
