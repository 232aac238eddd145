#include "media/OvEffectTypes.h"

#include <QCoreApplication>

QList<OvEffectTypeEntry> &g_EffectStringList()
{
    static QList<OvEffectTypeEntry> table;
    return table;
}

namespace {

const OvEffectTypeEntry *rowOf(E_RenderEffectType type)
{
    for (const OvEffectTypeEntry &entry : g_EffectStringList()) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

} // namespace

QList<RenderEffectParam> defaultEffectParams(E_RenderEffectType type)
{
    const OvEffectTypeEntry *row = rowOf(type);
    return row ? row->params : QList<RenderEffectParam>();
}

const QString &_defaultEffectPixmapPath(E_RenderEffectType type)
{
    static const QString none;
    const OvEffectTypeEntry *row = rowOf(type);
    return row ? row->picturePath : none;
}

bool isKnownEffectType(E_RenderEffectType type)
{
    return rowOf(type) != nullptr;
}

void effectNames(E_RenderEffectType type, QString &name, QString &secondText)
{
    if (const OvEffectTypeEntry *row = rowOf(type)) {
        name = row->name;
        secondText = row->secondText;
    }
}

QString effectDisplayName(E_RenderEffectType type)
{
    const OvEffectTypeEntry *row = rowOf(type);
    return row ? shownEffectName(row->name) : QString();
}

QString shownEffectName(const QString &storedName)
{
    if (storedName.isEmpty())
        return storedName;
    return QCoreApplication::translate(effectNameContext, storedName.toUtf8().constData());
}
