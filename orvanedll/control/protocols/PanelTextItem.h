#pragma once
// One text the display panel draws: the area cleared before it, the text,
// its origin, and the attribute bytes the panel reads (decimal values
// separated by commas).
#include <QPoint>
#include <QRect>
#include <QString>

struct PanelTextItem
{
    QRect rect;
    QString text;
    QPoint position;
    QString attributes;
};
