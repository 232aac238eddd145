#pragma once
// The body of the global output brightness/contrast dialog: per row a
// slider, a spin box and a restore button, starting at the outputs' current
// values (the operator's 0..100, 50 leaving the picture as it is). Changes
// go out through the user-operation facade as they are made, but a drag
// sends at most one command per frame and its last value once on release,
// so a sweep does not flood the outputs and the peers.
#include "dialogs/OvDialogContentBase.h"

class OvEditThrottle;
namespace OvUILIB {
class OvToolButton;
}
class QSlider;
class QSpinBox;

class OvGlobalDisplayParamWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int frameMs = 16;

    explicit OvGlobalDisplayParamWidget(QWidget *parent = nullptr);

    QSlider *brightnessSlider() const { return slider_brightness; }
    QSlider *contrastSlider() const { return slider_contrast; }

private:
    struct Row
    {
        QSlider *slider = nullptr;
        QSpinBox *spin = nullptr;
        OvUILIB::OvToolButton *restore = nullptr;
    };
    Row addRow(const QString &title, const char *name, const QString &key);
    void connectRow(const Row &row, OvEditThrottle *throttle, void (*post)(int));

    QSlider *slider_brightness = nullptr;
    QSlider *slider_contrast = nullptr;
};
