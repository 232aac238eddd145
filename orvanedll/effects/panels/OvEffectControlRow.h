#pragma once
// One row of an effect panel: a framed line of a label, a slider and a spin
// box (or a double spin box) that edit one key of the effect's list. The two
// controls are not tied to each other: each reports its own value through
// `edited`, and both show the effect's value again when the panel is filled.
#include "effects/panels/OvEffectParamScale.h"

#include "media/OvEffectTypes.h"

#include <QFrame>
#include <QList>

class OvSlider;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QSpinBox;

// The names, range and scale of one row, as a panel's table lists them.
struct OvEffectRowSpec
{
    const char *frame;
    const char *layout;
    const char *label;
    const char *text;
    const char *slider;
    const char *spin;
    int minimum;
    int maximum;
    const char *key;
    OvEffectParamScale scale;
    int spacerWidth = 144;
    // Above 0: the spin box is a double spin box of these decimals and step
    // over the slider's range divided by the scale's divisor; it writes its
    // own value as a double once an entry is finished.
    int decimals = 0;
    double step = 0.0;
};

// Makes `frame` a panel row: a raised styled panel named `name` whose
// horizontal layout `layout` (returned) starts 20 pixels in.
QHBoxLayout *setUpEffectRow(QFrame *frame, const char *name, const char *layout, int spacing = 6);
// Adds the row's label, translated in `context`, left-aligned at a fixed width.
QLabel *addEffectRowLabel(QFrame *frame, const QString &name, const char *text, const char *context,
                          int width = 75, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

class OvEffectControlRow : public QFrame
{
    Q_OBJECT
public:
    // Texts pass through translation in `context`, the panel's class name.
    OvEffectControlRow(const OvEffectRowSpec &spec, const char *context, QWidget *parent);

    QString key() const { return m_key; }
    QLabel *label() const { return m_label; }
    OvSlider *slider() const { return m_slider; }
    // Exactly one of the two is set.
    QSpinBox *spinBox() const { return m_spin; }
    QDoubleSpinBox *doubleSpinBox() const { return m_doubleSpin; }
    QHBoxLayout *rowLayout() const { return m_row; }

    // Shows the list's value of the key (0 when absent) on both controls,
    // their signals blocked.
    void showParams(const QList<RenderEffectParam> &params);

signals:
    // The user moved a control: its key and the value it writes.
    void edited(const QString &key, const QVariant &value);

private:
    void addSlider(const OvEffectRowSpec &spec);
    void addSpinBox(const OvEffectRowSpec &spec);
    void addDoubleSpinBox(const OvEffectRowSpec &spec);

    QString m_key;
    OvEffectParamScale m_scale;
    QHBoxLayout *m_row = nullptr;
    QLabel *m_label = nullptr;
    OvSlider *m_slider = nullptr;
    QSpinBox *m_spin = nullptr;
    QDoubleSpinBox *m_doubleSpin = nullptr;
};
