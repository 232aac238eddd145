#include "effects/panels/OvRgbEffectPanelBody.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvColorPanelForm.h"
#include "effects/panels/OvEffectColorRow.h"

#include "ui/mainwindow/OvSlider.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>
#include <vector>

int OvRgbEffectPanelBody::componentOf(float value)
{
    return int(std::lround(value * 255.0f));
}

OvRgbEffectPanelBody::OvRgbEffectPanelBody(QWidget *parent) : OvColorEffectPanelBody(parent) {}

// names: row frame, row layout, label, slider, spin box.
void OvRgbEffectPanelBody::addChannelRow(Channel channel, QBoxLayout *column, const char *const names[5],
                                         const QString &text, const char *key)
{
    QHBoxLayout *row = OvColorPanelForm::addRow(column, this, names[0], names[1]);
    OvColorPanelForm::addLabel(row, names[2], text);
    m_sliders[channel] = OvColorPanelForm::addSlider(row, names[3], 0, 255);
    m_spins[channel] = OvColorPanelForm::addSpinBox(row, names[4], 0, 255);
    OvColorPanelForm::closeRow(row);
    m_keys[channel] = QLatin1String(key);
}

void OvRgbEffectPanelBody::connectChannel(Channel channel)
{
    connect(m_sliders[channel], &QAbstractSlider::valueChanged, m_sliders[channel],
            [this, channel](int value) { onChannelChanged(channel, value); });
    connect(m_spins[channel], QOverload<int>::of(&QSpinBox::valueChanged), m_spins[channel],
            [this, channel](int value) { onChannelChanged(channel, value); });
}

void OvRgbEffectPanelBody::onChannelChanged(Channel channel, int value)
{
    if (!programFileItem())
        return;
    setEffectParamValue(m_params, m_keys[channel], float(value) / 255.0f);
    emit paramChanged();
    refreshColorSwatch();
}

QColor OvRgbEffectPanelBody::slidersColor() const
{
    return QColor(m_sliders[Red]->value(), m_sliders[Green]->value(), m_sliders[Blue]->value());
}

void OvRgbEffectPanelBody::refreshColorSwatch()
{
    const QColor colour = slidersColor();
    m_row->showSwatch(colour);
    m_row->showName(colour);
}

void OvRgbEffectPanelBody::setChannels(const QColor &colour)
{
    const int components[3] = {colour.red(), colour.green(), colour.blue()};
    for (int channel : {Red, Green, Blue})
        m_sliders[channel]->setValue(components[channel]);
    for (int channel : {Red, Green, Blue})
        m_spins[channel]->setValue(components[channel]);
}

QList<QObject *> OvRgbEffectPanelBody::channelControls() const
{
    QList<QObject *> controls;
    for (int channel : {Red, Green, Blue})
        controls << m_sliders[channel] << m_spins[channel];
    return controls;
}

void OvRgbEffectPanelBody::showAndWrite(const QColor &colour, bool alphaGiven)
{
    {
        const QList<QObject *> shown = channelControls() + alphaControls() << m_row->colorText();
        std::vector<QSignalBlocker> blockers;
        for (QObject *control : shown)
            blockers.emplace_back(control);
        setChannels(colour);
        if (!m_typing)
            m_row->colorText()->setText(colour.name());
        for (int channel : {Green, Red, Blue})
            setEffectParamValue(m_params, m_keys[channel], float(m_sliders[channel]->value()) / 255.0f);
        showAndWriteAlpha(colour, alphaGiven);
        emit paramChanged();
    }
    m_row->showSwatch(colour);
}
