#pragma once
// An answer of edge snapping: which edge of which other rectangle the
// dragged edge meets, and the guide line to draw there (a vertical or
// horizontal segment written as a flat quadrilateral).
#include "interfaces/PlayerTypes.h"

struct OvSnapLine
{
    // Dragged edge against the other rectangle's edge.
    enum Relation {
        LeftToLeft = 1, LeftToRight = 2, RightToRight = 4, RightToLeft = 8,
        TopToTop = 16, TopToBottom = 32, BottomToBottom = 64, BottomToTop = 128
    };
    // The other rectangle's edge.
    enum Edge { LeftEdge = 0, RightEdge = 1, TopEdge = 2, BottomEdge = 3 };

    int relation = 0;
    int otherRectId = 0;
    int otherEdge = LeftEdge;
    PointRect guide{};
};
