#pragma once
// An answer of corner snapping: the dragged rectangle's corner (1 top-left,
// 2 top-right, 4 bottom-right, 8 bottom-left), the nearest corner of another
// rectangle and how far it is, in whole canvas units.
#include "interfaces/PlayerTypes.h"

struct OvCornerSnap
{
    int corner = 0;
    DPOINT target{0, 0};
    int distance = 0;
};
