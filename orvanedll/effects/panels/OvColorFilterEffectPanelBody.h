#pragma once
// The colour filter's panel (effect type 30): one colour row. The filter
// keeps each pixel's brightness and takes its colour from "r", "g", "b",
// each 2 x component / 255 - 1 (-1 to 1). Typed text applies when editing
// finishes, trimmed, and stays as typed.
#include "effects/panels/OvColorEffectPanelBody.h"

class OvColorFilterEffectPanelBody : public OvColorEffectPanelBody
{
    Q_OBJECT
public:
    enum { EffectType = 30 };

    // The stored value of a component and back, the way back to the nearest
    // component, so that a colour applied again from its text stays put.
    static float valueOfComponent(int component);
    static int componentOfValue(float value);

    explicit OvColorFilterEffectPanelBody(QWidget *parent = nullptr);

    void setParams(const QList<RenderEffectParam> &params) override;

public slots:
    void onLineColor();

protected:
    void showAndWrite(const QColor &colour, bool alphaGiven) override;

private:
    void writeColor(const QColor &colour);
};
