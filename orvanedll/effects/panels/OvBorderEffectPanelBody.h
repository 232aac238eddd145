#pragma once
// The border's panel (effect type 10): the frame's width "border" (hundredths
// of the picture's width) and its colour "color_r", "color_g", "color_b" and
// opacity "color_a" (0 to 1). The opacity stays as set unless the colour's
// source carries an alpha of its own (the dialog, a "#aarrggbb" text): a
// colour name has none, so a pick, a typed name or a slider step keeps it.
#include "effects/panels/OvRgbEffectPanelBody.h"

class OvSlider;
class QSpinBox;

class OvBorderEffectPanelBody : public OvRgbEffectPanelBody
{
    Q_OBJECT
public:
    enum { EffectType = 10 };

    // Opacity in per cent and alpha 0 to 255, each to the nearest step.
    static int opacityOfAlpha(int alpha);
    static int alphaOfOpacity(int opacity);

    explicit OvBorderEffectPanelBody(QWidget *parent = nullptr);

    void setParams(const QList<RenderEffectParam> &params) override;

protected:
    // The colour of the spin boxes, with the opacity as its alpha.
    QColor dialogStartColor() const override;
    QList<QObject *> alphaControls() const override;
    void showAndWriteAlpha(const QColor &colour, bool alphaGiven) override;

private:
    void buildForm();
    void connectPercentRow(OvSlider *slider, QSpinBox *spin, const QString &key);

    OvSlider *m_widthSlider = nullptr;
    QSpinBox *m_widthSpin = nullptr;
    OvSlider *m_alphaSlider = nullptr;
    QSpinBox *m_alphaSpin = nullptr;
};
