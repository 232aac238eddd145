#pragma once
// What a cell needs to draw itself on a layer row's time area: the ruler
// that places times, how the program row marks the cell and the y of the
// cell's band.
class OvTimeLine;

struct OvTimeCellPaintContext
{
    enum Flag { Selected = 1, DropTarget = 2 };

    OvTimeLine *ruler = nullptr;
    int flags = 0;
    int top = 0;
};
