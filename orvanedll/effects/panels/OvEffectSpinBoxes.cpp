#include "effects/panels/OvEffectSpinBoxes.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace OvEffectSpinBoxes {

namespace {

bool showsAlready(const QSpinBox *spin, int value)
{
    return !spin->hasFocus() && spin->value() == qBound(spin->minimum(), value, spin->maximum());
}

bool showsAlready(const QDoubleSpinBox *spin, double value)
{
    const double halfStep = 0.5 * std::pow(10.0, -spin->decimals());
    return !spin->hasFocus() && std::abs(spin->value() - qBound(spin->minimum(), value, spin->maximum())) < halfStep;
}

template <class SpinBox, typename Value>
void showOn(SpinBox *spin, Value value)
{
    if (showsAlready(spin, value))
        return;
    const QSignalBlocker blocker(spin);
    spin->setValue(value);
}

} // namespace

void useUnshapedDigits(QAbstractSpinBox *spin)
{
    QFont font = spin->font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    spin->setFont(font);
}

void show(QSpinBox *spin, int value)
{
    showOn(spin, value);
}

void show(QDoubleSpinBox *spin, double value)
{
    showOn(spin, value);
}

} // namespace OvEffectSpinBoxes
