#pragma once
// The mosaic panel: the pixelated area in hundredths of the picture and how
// many blocks fit across and down it (stored as the size of one block).
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvMosaicEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvMosaicEffectPanelBody(QWidget *parent = nullptr);
};
