#pragma once
// The pack of one render effect as the effects area hands it to the effect
// commands: its name, type, enable and key-frame switches and each
// parameter as a value of its own. Header-only.
#include "media/OvEffectTypes.h"

#include "datapack/OvDataPack.h"

#include <QList>

namespace OvTest {

inline OvDataPack effectPack(int type, bool enable, const QList<RenderEffectParam> &params, bool lineEdit = true)
{
    OvDataPack effect;
    effect.setName(QStringLiteral("effect"));
    effect.setValue(QStringLiteral("name"), QStringLiteral("effect %1").arg(type));
    effect.setValue(QStringLiteral("type"), type);
    effect.setValue(QStringLiteral("enable"), enable);
    effect.setValue(QStringLiteral("lineEdit"), lineEdit);
    for (const RenderEffectParam &param : params)
        effect.setValue(param.name, param.value);
    return effect;
}

} // namespace OvTest
