#include "media/OvEffectTypes.h"

QList<OvEffectTypeEntry> &g_EffectStringList()
{
    static QList<OvEffectTypeEntry> table;
    return table;
}

void effectNames(E_RenderEffectType type, QString &name, QString &secondText)
{
    name.clear();
    secondText.clear();
    for (const OvEffectTypeEntry &entry : g_EffectStringList()) {
        if (entry.type == type) {
            name = entry.name;
            secondText = entry.secondText;
            return;
        }
    }
}
