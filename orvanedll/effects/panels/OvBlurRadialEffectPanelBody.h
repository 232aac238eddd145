#pragma once
// The radial blur panel: the centre the picture turns about and how far.
#include "effects/panels/OvEffectRowsPanelBody.h"

class OvBlurRadialEffectPanelBody : public OvEffectRowsPanelBody
{
    Q_OBJECT
public:
    explicit OvBlurRadialEffectPanelBody(QWidget *parent = nullptr);

    // The centre and amount rows, which the zoom blur panel has too, with
    // their labels' texts marked in the calling panel's own context.
    static std::vector<OvEffectRowSpec> centredBlurRows(const char *centreX, const char *centreY, const char *amount);
};
