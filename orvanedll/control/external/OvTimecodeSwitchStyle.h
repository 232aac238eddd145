#pragma once
// The look of the time-code bars' in-use switches: the check box's
// indicator drawn as the open or closed switch picture (32 x 16). One
// instance serves every bar, in place of a style sheet parsed and polished
// for each of a project's many sequences.
#include <QProxyStyle>

class QCheckBox;

class OvTimecodeSwitchStyle : public QProxyStyle
{
public:
    // Gives the check box the shared switch look.
    static void apply(QCheckBox *box);

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    OvTimecodeSwitchStyle();
};
