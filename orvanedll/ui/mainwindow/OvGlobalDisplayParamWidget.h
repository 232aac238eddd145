#pragma once
// The body of the global output brightness/contrast dialog: two sliders (0 to
// 100) that start at the outputs' current values and set them through the
// user-operation facade as they move.
#include "dialogs/OvDialogContentBase.h"

class OvSlider;
class QLabel;

class OvGlobalDisplayParamWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvGlobalDisplayParamWidget(QWidget *parent = nullptr);

    OvSlider *brightnessSlider() const { return brightness; }
    OvSlider *contrastSlider() const { return contrast; }

private:
    OvSlider *addRow(const QString &title, const QString &key, QLabel **valueLabel);

    OvSlider *brightness = nullptr;
    OvSlider *contrast = nullptr;
};
