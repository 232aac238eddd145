#include "effects/OvEffectParamList.h"

void setEffectParamValue(QList<RenderEffectParam> &params, const QString &key, const QVariant &value)
{
    for (RenderEffectParam &param : params) {
        if (param.name == key) {
            param.value = value;
            return;
        }
    }
}

float effectParamValue(const QList<RenderEffectParam> &params, const QString &key)
{
    for (const RenderEffectParam &param : params) {
        if (param.name != key)
            continue;
        bool ok = false;
        const float value = param.value.toFloat(&ok);
        return ok ? value : 0.0f;
    }
    return 0.0f;
}

bool effectParamBool(const QList<RenderEffectParam> &params, const QString &key)
{
    for (const RenderEffectParam &param : params)
        if (param.name == key)
            return param.value.canConvert<bool>() && param.value.toBool();
    return false;
}
