#pragma once
// How a W2 divides the picture it takes from a display output among its
// outputs: the first rule that accepts the input size gives the regions, in
// pixels of the input picture. Every size gets regions.
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class W2SplitRules
{
public:
    struct Region
    {
        QString name;
        QRect rect;
    };

    static QList<Region> splitRects(const QSize &size);
};
