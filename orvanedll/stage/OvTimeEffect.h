#pragma once
// The time effects of a program file item as the render rectangles read
// them: key-frame lines of numbered kinds. The time-line subsystem gives
// the real ones; this base has no lines.
#include <QList>
#include <QtGlobal>

class OvTimeEffect
{
public:
    virtual ~OvTimeEffect() = default;
    // The values of the kind's line at the time in milliseconds, one per
    // parameter of the kind; empty when the effect has no such line.
    virtual QList<double> valuesAt(int, qint64) const { return {}; }
};
