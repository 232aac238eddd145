#pragma once
// The key-frame effects of a placed file as a render rectangle reads them:
// which kinds are switched on, and a kind's values at a time on the
// program's time line, one per parameter of the kind. The time line's
// OvTimeEffect is the one set behind it.
#include <QVector>

class OvTimeEffectValues
{
public:
    virtual ~OvTimeEffectValues() = default;
    virtual bool isOn(int kind) const = 0;
    virtual QVector<double> valuesAt(int kind, int time) const = 0;
};
