#pragma once
// One corner of a rectangle registered with the collision detector.
#include "interfaces/PlayerTypes.h"

struct OvCollisonVertex
{
    enum Corner { TopLeft = 1, TopRight = 2, BottomRight = 4, BottomLeft = 8 };

    int rectId = 0;
    DPOINT point{0, 0};
    int corner = TopLeft;
};
