#include "effects/panels/OvEffectPanelBody.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvEffectPanelBase.h"

OvEffectPanelBody::OvEffectPanelBody(QWidget *parent) : QWidget(parent) {}

void OvEffectPanelBody::setParams(const QList<RenderEffectParam> &params)
{
    m_params = params;
}

void OvEffectPanelBody::restoreDefaults()
{
    if (programFileItem())
        frame()->applyDefaultParams();
}

OvEffectPanelBase *OvEffectPanelBody::frame() const
{
    for (QWidget *up = parentWidget(); up; up = up->parentWidget())
        if (auto *frame = qobject_cast<OvEffectPanelBase *>(up))
            return frame;
    return nullptr;
}

OvProgramFileItem *OvEffectPanelBody::programFileItem() const
{
    OvEffectPanelBase *holder = frame();
    return holder ? holder->programFileItem() : nullptr;
}

void OvEffectPanelBody::onParamValueChanged(const QString &name, const QVariant &value)
{
    if (!programFileItem())
        return;
    setEffectParamValue(m_params, name, value);
    emit paramChanged();
}
