#pragma once
// The parameters of the player core's scrolling-text render effect (effect
// type 32, "ScrollText") as a subtitle item computes them: the destination
// size and the named values in the order the effect takes them.
#include <QSize>
#include <QString>
#include <QVector>

struct OvScrollTextParams
{
    static constexpr int effectType = 32;

    struct Value
    {
        QString name;
        int kind = 2; // 5 for the background colour, 2 for the rest
        qint64 value = 0;
    };

    QSize destination;
    QVector<Value> values;

    qint64 valueOf(const QString &name, qint64 fallback = -1) const
    {
        for (const Value &entry : values)
            if (entry.name == name)
                return entry.value;
        return fallback;
    }
};
