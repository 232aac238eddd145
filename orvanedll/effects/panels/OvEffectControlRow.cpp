#include "effects/panels/OvEffectControlRow.h"

#include "effects/OvEffectParamList.h"
#include "ui/mainwindow/OvSlider.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>

#include <cmath>

namespace {
constexpr int sliderWidth = 160;
constexpr int narrowestSliderWidth = 100;
constexpr QSize spinSize(60, 22);

// A twin shows digits, a sign and a point only, which need no shaping: laid
// out without it, its new text on every step of a drag costs a third less.
void useUnshapedDigits(QAbstractSpinBox *spin)
{
    QFont font = spin->font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    spin->setFont(font);
}

// Whether the spin box shows the value already: the same int, or a double
// that rounds to the step it shows. One the user is typing in never does,
// so that a refill puts back a text left empty.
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
    useUnshapedDigits(m_spin);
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
    useUnshapedDigits(m_doubleSpin);
    m_row->addWidget(m_doubleSpin);
    connect(m_doubleSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), m_doubleSpin,
            [this] { emit edited(m_key, QVariant(m_doubleSpin->value())); });
}

void OvEffectControlRow::showParams(const QList<RenderEffectParam> &params)
{
    // A slider given its own value again does nothing; a spin box would
    // still be repainted, and a refill reaches every row of the panel.
    const float value = effectParamValue(params, m_key);
    {
        const QSignalBlocker sliderBlocker(m_slider);
        m_slider->setValue(m_scale.control(value));
    }
    if (m_spin)
        showOn(m_spin, m_scale.control(value));
    else
        showOn(m_doubleSpin, m_scale.doubleControl(value));
}
