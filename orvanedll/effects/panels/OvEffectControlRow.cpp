#include "effects/panels/OvEffectControlRow.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvEffectSpinBoxes.h"
#include "ui/mainwindow/OvSlider.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>

namespace {
constexpr int sliderWidth = 160;
constexpr int narrowestSliderWidth = 100;
constexpr QSize spinSize(60, 22);
} // namespace

OvEffectControlRow::OvEffectControlRow(const OvEffectRowSpec &spec, const char *context, QWidget *parent)
    : QFrame(parent), m_key(QLatin1String(spec.key)), m_scale(spec.scale)
{
    m_row = setUpEffectRow(this, spec.frame, spec.layout);
    m_label = addEffectRowLabel(this, QLatin1String(spec.label), spec.text, context);
    addSlider(spec);
    if (spec.decimals > 0)
        addDoubleSpinBox(spec);
    else
        addSpinBox(spec);
    m_row->addItem(new QSpacerItem(spec.spacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

QHBoxLayout *setUpEffectRow(QFrame *frame, const char *name, const char *layout, int spacing)
{
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QLatin1String(layout));
    row->setSpacing(spacing);
    row->setContentsMargins(20, 0, 0, 0);
    return row;
}

QLabel *addEffectRowLabel(QFrame *frame, const QString &name, const char *text, const char *context, int width,
                          Qt::Alignment alignment)
{
    auto *label = new QLabel(QCoreApplication::translate(context, text), frame);
    label->setObjectName(name);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setFixedWidth(width);
    label->setAlignment(alignment);
    frame->layout()->addWidget(label);
    return label;
}

void OvEffectControlRow::addSlider(const OvEffectRowSpec &spec)
{
    m_slider = new OvSlider(this);
    m_slider->setObjectName(QLatin1String(spec.slider));
    m_slider->setOrientation(Qt::Horizontal);
    // 160 wide where the page has the room; on its narrowest (a 1024 x 768
    // screen) the slider gives way before the row pushes the page wider.
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_slider->setMinimumWidth(narrowestSliderWidth);
    m_slider->setMaximumWidth(sliderWidth);
    m_slider->setRange(spec.minimum, spec.maximum);
    m_row->addWidget(m_slider);
    connect(m_slider, &QAbstractSlider::valueChanged, m_slider,
            [this] { emit edited(m_key, m_scale.stored(m_slider->value())); });
}

void OvEffectControlRow::addSpinBox(const OvEffectRowSpec &spec)
{
    m_spin = new QSpinBox(this);
    m_spin->setObjectName(QLatin1String(spec.spin));
    m_spin->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spin->setFixedSize(spinSize);
    m_spin->setFocusPolicy(Qt::ClickFocus);
    m_spin->setKeyboardTracking(true);
    m_spin->setRange(spec.minimum, spec.maximum);
    OvEffectSpinBoxes::useUnshapedDigits(m_spin);
    m_row->addWidget(m_spin);
    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), m_spin,
            [this] { emit edited(m_key, m_scale.stored(m_spin->value())); });
}

void OvEffectControlRow::addDoubleSpinBox(const OvEffectRowSpec &spec)
{
    m_doubleSpin = new QDoubleSpinBox(this);
    m_doubleSpin->setObjectName(QLatin1String(spec.spin));
    m_doubleSpin->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_doubleSpin->setFixedSize(spinSize);
    m_doubleSpin->setFocusPolicy(Qt::ClickFocus);
    // Typing "1.25" writes once the entry is finished, not at "1" and "1.2".
    m_doubleSpin->setKeyboardTracking(false);
    m_doubleSpin->setDecimals(spec.decimals);
    m_doubleSpin->setSingleStep(spec.step);
    m_doubleSpin->setRange(spec.minimum / double(spec.scale.divisor), spec.maximum / double(spec.scale.divisor));
    OvEffectSpinBoxes::useUnshapedDigits(m_doubleSpin);
    m_row->addWidget(m_doubleSpin);
    connect(m_doubleSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), m_doubleSpin,
            [this] { emit edited(m_key, QVariant(m_doubleSpin->value())); });
}

void OvEffectControlRow::showParams(const QList<RenderEffectParam> &params)
{
    const float value = effectParamValue(params, m_key);
    {
        const QSignalBlocker sliderBlocker(m_slider);
        m_slider->setValue(m_scale.control(value));
    }
    if (m_spin)
        OvEffectSpinBoxes::show(m_spin, m_scale.control(value));
    else
        OvEffectSpinBoxes::show(m_doubleSpin, m_scale.doubleControl(value));
}
