#pragma once
// One grid cell laid over a render rectangle: its area as fractions of the
// rectangle's sides (`x` and `width` of the top edge, `y` and `height` of
// the left edge) and its label.
#include <QString>

struct st_RenderRectGridItem
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    QString name;
};
