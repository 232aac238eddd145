#pragma once
// The screen blink's panel (effect type 19): the blink colour (colour row and
// red, green and blue rows, "r", "g", "b" from 0 to 1) and three timing rows
// of whole numbers: "period" (frequency), "duration" (share of the cycle the
// colour shows) and "gradual" (fade, at most 50).
#include "effects/panels/OvRgbEffectPanelBody.h"

class OvSlider;
class QSpinBox;

class OvScreenblinkEffectPanelBody : public OvRgbEffectPanelBody
{
    Q_OBJECT
public:
    enum { EffectType = 19 };

    explicit OvScreenblinkEffectPanelBody(QWidget *parent = nullptr);

    // Unbound, the panel shows nothing and keeps no list.
    void setParams(const QList<RenderEffectParam> &params) override;

private:
    struct TimingRow
    {
        const char *key;
        OvSlider *slider;
        QSpinBox *spin;
    };
    void buildForm();
    void addTimingRow(int index, QBoxLayout *column, const char *const names[5], const QString &text, int maximum,
                      const char *key);
    void connectTiming(const TimingRow &row);

    TimingRow m_timing[3] = {};
};
