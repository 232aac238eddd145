#pragma once
// One parameter of a key-frame effect kind: its label, value template,
// range and whether it is a whole number. A kind's table of these is built
// once and never changes; an entry's index is the index of the line that
// carries the parameter and of its value in every value list of the kind.
#include <QString>

struct _Attribute
{
    enum Flag { MinBinds = 1, MaxBinds = 2, BothBind = 3 };
    // The edit field's limits where a flag leaves an end free.
    static constexpr double freeMin = -999999999;
    static constexpr double freeMax = 999999999;

    QString name;
    // One place marker; the lowest-numbered one takes the value.
    QString format;
    int flags = BothBind;
    double min = 0;
    double max = 0;
    bool integer = true;

    int decimals() const { return integer ? 0 : 2; }
    // The value as the template shows it: no decimals for a whole number,
    // two otherwise.
    QString valueText(double value) const { return format.arg(value, 0, 'f', decimals(), QLatin1Char(' ')); }
    // The template without its value: the unit an edit field shows after it.
    QString suffix() const { return format.arg(QString()); }
    double fieldMin() const { return (flags & MinBinds) ? min : freeMin; }
    double fieldMax() const { return (flags & MaxBinds) ? max : freeMax; }
};
