#include "effects/panels/OvColorFilterEffectPanelBody.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvColorPanelForm.h"
#include "effects/panels/OvEffectColorRow.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

float OvColorFilterEffectPanelBody::valueOfComponent(int component)
{
    return float(2 * component) / 255.0f - 1.0f;
}

int OvColorFilterEffectPanelBody::componentOfValue(float value)
{
    // Halves go down: only the mid value 0 lies on one, and it shows as the
    // 127 it always has.
    return qBound(0, int(std::ceil((value + 1.0f) * 255.0f * 0.5f - 0.5f)), 255);
}

OvColorFilterEffectPanelBody::OvColorFilterEffectPanelBody(QWidget *parent) : OvColorEffectPanelBody(parent)
{
    QVBoxLayout *column = OvColorPanelForm::startForm(this, "OvColorFilterEffectPanelBody", 459, 24);
    addColorRow(column, "frame_6", "horizontalLayout_6", "label_2", false);
    connect(m_row->colorText(), SIGNAL(editingFinished()), this, SLOT(onLineColor()));
}

void OvColorFilterEffectPanelBody::onLineColor()
{
    const QColor colour(m_row->colorText()->text().trimmed());
    if (colour.isValid() && programFileItem())
        writeColor(colour);
}

void OvColorFilterEffectPanelBody::showAndWrite(const QColor &colour, bool)
{
    m_row->showName(colour);
    writeColor(colour);
}

void OvColorFilterEffectPanelBody::writeColor(const QColor &colour)
{
    setEffectParamValue(m_params, QStringLiteral("g"), valueOfComponent(colour.green()));
    setEffectParamValue(m_params, QStringLiteral("r"), valueOfComponent(colour.red()));
    setEffectParamValue(m_params, QStringLiteral("b"), valueOfComponent(colour.blue()));
    emit paramChanged();
    m_row->showSwatch(colour);
}

void OvColorFilterEffectPanelBody::setParams(const QList<RenderEffectParam> &params)
{
    const QColor colour(componentOfValue(effectParamValue(params, QStringLiteral("r"))),
                        componentOfValue(effectParamValue(params, QStringLiteral("g"))),
                        componentOfValue(effectParamValue(params, QStringLiteral("b"))));
    m_row->showSwatch(colour);
    m_row->showName(colour);
    OvEffectPanelBody::setParams(params);
}
