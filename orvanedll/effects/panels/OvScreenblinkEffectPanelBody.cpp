#include "effects/panels/OvScreenblinkEffectPanelBody.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvColorPanelForm.h"
#include "effects/panels/OvEffectColorRow.h"

#include "ui/mainwindow/OvSlider.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

namespace {

const char *const blinkRedNames[5] = {"frame", "horizontalLayout", "label_3", "slider_red", "spin_red"};
const char *const blinkGreenNames[5] = {"frame_2", "horizontalLayout_2", "label_4", "slider_green", "spin_green"};
const char *const blinkBlueNames[5] = {"frame_3", "horizontalLayout_3", "label_5", "slider_blue", "spin_blue"};
const char *const periodNames[5] = {"frame_4", "horizontalLayout_4", "label_6", "slider_period", "spin_period"};
const char *const durationNames[5] = {"frame_5", "horizontalLayout_5", "label_7", "slider_durration",
                                      "spin_durration"};
const char *const fadeNames[5] = {"frame_6", "horizontalLayout_6", "label_8", "slider_gradual", "spin_gradual"};

enum { Period, Duration, Fade };

} // namespace

OvScreenblinkEffectPanelBody::OvScreenblinkEffectPanelBody(QWidget *parent) : OvRgbEffectPanelBody(parent)
{
    buildForm();
    connectTiming(m_timing[Period]);
    connectChannel(Red);
    connectChannel(Green);
    connectChannel(Blue);
    connectTiming(m_timing[Duration]);
    connectTiming(m_timing[Fade]);
}

void OvScreenblinkEffectPanelBody::buildForm()
{
    QVBoxLayout *column = OvColorPanelForm::startForm(this, "OvScreenblinkEffectPanelBody", 474, 187);
    addColorRow(column, "frame_7", "horizontalLayout_7", "label_2", true);
    addChannelRow(Red, column, blinkRedNames, tr("红："), "r");
    addChannelRow(Green, column, blinkGreenNames, tr("绿："), "g");
    addChannelRow(Blue, column, blinkBlueNames, tr("蓝："), "b");
    addTimingRow(Period, column, periodNames, tr("频率："), 100, "period");
    addTimingRow(Duration, column, durationNames, tr("持续："), 100, "duration");
    addTimingRow(Fade, column, fadeNames, tr("渐变："), 50, "gradual");
}

void OvScreenblinkEffectPanelBody::addTimingRow(int index, QBoxLayout *column, const char *const names[5],
                                                const QString &text, int maximum, const char *key)
{
    QHBoxLayout *row = OvColorPanelForm::addRow(column, this, names[0], names[1]);
    OvColorPanelForm::addLabel(row, names[2], text);
    m_timing[index] = {key, OvColorPanelForm::addSlider(row, names[3], 0, maximum),
                       OvColorPanelForm::addSpinBox(row, names[4], 0, maximum)};
    OvColorPanelForm::closeRow(row);
}

void OvScreenblinkEffectPanelBody::connectTiming(const TimingRow &row)
{
    const QString key = QLatin1String(row.key);
    connect(row.slider, &QAbstractSlider::valueChanged, row.slider,
            [this, key](int value) { onParamValueChanged(key, value); });
    connect(row.spin, QOverload<int>::of(&QSpinBox::valueChanged), row.spin,
            [this, key](int value) { onParamValueChanged(key, value); });
}

void OvScreenblinkEffectPanelBody::setParams(const QList<RenderEffectParam> &params)
{
    if (!programFileItem())
        return;
    const QColor colour(componentOf(effectParamValue(params, QStringLiteral("r"))),
                        componentOf(effectParamValue(params, QStringLiteral("g"))),
                        componentOf(effectParamValue(params, QStringLiteral("b"))));
    QList<QObject *> controls = channelControls() << m_row->colorText();
    for (const TimingRow &row : m_timing)
        controls << row.slider << row.spin;
    {
        std::vector<QSignalBlocker> blockers;
        for (QObject *control : controls)
            blockers.emplace_back(control);
        m_row->showSwatch(colour);
        setChannels(colour);
        for (const TimingRow &row : m_timing) {
            const int value = int(effectParamValue(params, QLatin1String(row.key)));
            row.slider->setValue(value);
            row.spin->setValue(value);
        }
        m_row->showNameUnlessTyped(colour);
    }
    OvEffectPanelBody::setParams(params);
}
