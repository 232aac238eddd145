#include "effects/panels/OvBorderEffectPanelBody.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvColorPanelForm.h"
#include "effects/panels/OvEffectColorRow.h"

#include "ui/mainwindow/OvSlider.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace {

const char *const borderRedNames[5] = {"frame_cut_top_2", "horizontalLayout_28", "label_4", "slider_R", "sb_R"};
const char *const borderGreenNames[5] = {"frame_cut_top_3", "horizontalLayout_29", "label_5", "slider_G", "sb_G"};
const char *const borderBlueNames[5] = {"frame_cut_top_5", "horizontalLayout_31", "label_6", "slider_B", "sb_B"};

int hundredthsOf(float value)
{
    return int(std::lround(value * 100.0f));
}

} // namespace

int OvBorderEffectPanelBody::opacityOfAlpha(int alpha)
{
    return (alpha * 100 + 127) / 255;
}

int OvBorderEffectPanelBody::alphaOfOpacity(int opacity)
{
    return (opacity * 255 + 50) / 100;
}

OvBorderEffectPanelBody::OvBorderEffectPanelBody(QWidget *parent) : OvRgbEffectPanelBody(parent)
{
    buildForm();
    connectPercentRow(m_widthSlider, m_widthSpin, QStringLiteral("border"));
    connectChannel(Red);
    connectChannel(Green);
    connectChannel(Blue);
    connectPercentRow(m_alphaSlider, m_alphaSpin, QStringLiteral("color_a"));
}

void OvBorderEffectPanelBody::buildForm()
{
    QVBoxLayout *column = OvColorPanelForm::startForm(this, "OvBorderEffectPanelBody", 406, 181);
    QHBoxLayout *width = OvColorPanelForm::addRow(column, this, "frame_cut_top", "horizontalLayout_27");
    OvColorPanelForm::addLabel(width, "label_2", tr("宽度："));
    m_widthSlider = OvColorPanelForm::addSlider(width, "slider_width", 0, 50);
    m_widthSpin = OvColorPanelForm::addSpinBox(width, "sb_W", 0, 50);
    OvColorPanelForm::closeRow(width, 40);
    addColorRow(column, "frame_6", "horizontalLayout_6", "label_3", true);
    addChannelRow(Red, column, borderRedNames, tr("红："), "color_r");
    addChannelRow(Green, column, borderGreenNames, tr("绿："), "color_g");
    addChannelRow(Blue, column, borderBlueNames, tr("蓝："), "color_b");
    QHBoxLayout *alpha = OvColorPanelForm::addRow(column, this, "frame_cut_top_4", "horizontalLayout_30");
    OvColorPanelForm::addLabel(alpha, "label_7", tr("透明度："));
    m_alphaSlider = OvColorPanelForm::addSlider(alpha, "slider_A", 0, 100);
    m_alphaSpin = OvColorPanelForm::addSpinBox(alpha, "sb_A", 0, 100);
    OvColorPanelForm::closeRow(alpha, 40);
}

void OvBorderEffectPanelBody::connectPercentRow(OvSlider *slider, QSpinBox *spin, const QString &key)
{
    connect(slider, &QAbstractSlider::valueChanged, slider,
            [this, key](int value) { onParamValueChanged(key, float(value) / 100.0f); });
    connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), spin,
            [this, key](int value) { onParamValueChanged(key, float(value) / 100.0f); });
}

QColor OvBorderEffectPanelBody::dialogStartColor() const
{
    return QColor(m_spins[Red]->value(), m_spins[Green]->value(), m_spins[Blue]->value(),
                  alphaOfOpacity(m_alphaSpin->value()));
}

QList<QObject *> OvBorderEffectPanelBody::alphaControls() const
{
    return {m_alphaSlider, m_alphaSpin};
}

void OvBorderEffectPanelBody::showAndWriteAlpha(const QColor &colour, bool alphaGiven)
{
    if (!alphaGiven)
        return;
    const int opacity = opacityOfAlpha(colour.alpha());
    m_alphaSlider->setValue(opacity);
    m_alphaSpin->setValue(opacity);
    setEffectParamValue(m_params, QStringLiteral("color_a"), float(opacity) / 100.0f);
}

void OvBorderEffectPanelBody::setParams(const QList<RenderEffectParam> &params)
{
    const QColor colour(componentOf(effectParamValue(params, QStringLiteral("color_r"))),
                        componentOf(effectParamValue(params, QStringLiteral("color_g"))),
                        componentOf(effectParamValue(params, QStringLiteral("color_b"))));
    const int width = hundredthsOf(effectParamValue(params, QStringLiteral("border")));
    const int opacity = hundredthsOf(effectParamValue(params, QStringLiteral("color_a")));
    {
        const QList<QObject *> controls = channelControls() + alphaControls()
                                          << m_widthSlider << m_widthSpin << m_row->colorText();
        std::vector<QSignalBlocker> blockers;
        for (QObject *control : controls)
            blockers.emplace_back(control);
        m_row->showSwatch(colour);
        m_widthSlider->setValue(width);
        m_widthSpin->setValue(width);
        setChannels(colour);
        m_alphaSlider->setValue(opacity);
        m_alphaSpin->setValue(opacity);
        m_row->showNameUnlessTyped(colour);
    }
    OvEffectPanelBody::setParams(params);
}
