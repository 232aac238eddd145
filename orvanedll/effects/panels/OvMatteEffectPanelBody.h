#pragma once
// The matte's panel (effect type 1): the key colour (colour row and red,
// green and blue rows, "r", "g", "b" from 0 to 1) and the tolerance "range"
// (a slider of hundredths and a double spin box).
#include "effects/panels/OvRgbEffectPanelBody.h"

class OvSlider;
class QDoubleSpinBox;

class OvMatteEffectPanelBody : public OvRgbEffectPanelBody
{
    Q_OBJECT
public:
    enum { EffectType = 1 };

    explicit OvMatteEffectPanelBody(QWidget *parent = nullptr);

    void setParams(const QList<RenderEffectParam> &params) override;

public slots:
    // A panel on a screen left of the primary one picks on the screen under
    // the pointer with the one-screen capture window.
    void onPickScreenColor() override;

private:
    void buildForm();
    void pickOnScreenUnderPointer();

    OvSlider *m_rangeSlider = nullptr;
    QDoubleSpinBox *m_rangeSpin = nullptr;
};
