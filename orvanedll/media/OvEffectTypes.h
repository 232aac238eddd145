#pragma once
// The render effect types as the media items see them: the effect type table
// (per type its name, a second text and its default parameters) that the
// effects subsystem fills, and the lookup of a type's two texts.
#include <QList>
#include <QString>
#include <QVariant>

using E_RenderEffectType = int;

struct RenderEffectParam
{
    QString name;
    QVariant value;
};

struct OvEffectTypeEntry
{
    E_RenderEffectType type = 0;
    QString name;
    QString secondText;
    QString picturePath;
    QList<RenderEffectParam> params;
};

// The table g_EffectStringList, empty until the effects subsystem fills it
// at load time; read-only afterwards.
QList<OvEffectTypeEntry> &g_EffectStringList();

// The two texts of the type; a type that is not in the table leaves them empty.
void effectNames(E_RenderEffectType type, QString &name, QString &secondText);
