#pragma once
// Reading and changing one value of an effect's parameter list by its key.
// Every effect panel works on its list this way; the list keeps its entries'
// names, order and value types, so what goes back to the core is the list it
// came with.
#include "media/OvEffectTypes.h"

#include <QList>
#include <QString>
#include <QVariant>

// Gives the first entry named key the new value; a list without one stays
// as it is (nothing is appended: a key the effect does not know would reach
// the core as a uniform it does not have).
void setEffectParamValue(QList<RenderEffectParam> &params, const QString &key, const QVariant &value);

// The first entry named key as a float; 0 when there is none or its value is
// not a number.
float effectParamValue(const QList<RenderEffectParam> &params, const QString &key);

// The first entry named key as a bool; false when there is none or its value
// does not convert.
bool effectParamBool(const QList<RenderEffectParam> &params, const QString &key);
