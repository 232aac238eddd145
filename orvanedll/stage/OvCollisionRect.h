#pragma once
// A rectangle registered with the collision detector: its flags and the
// edge and corner objects it shares with the detector's sorted lists, so
// that changing a value here changes the list entry.
#include "stage/OvCollisionPoint.h"
#include "stage/OvCollisonVertex.h"

#include <memory>

struct OvCollisionRect
{
    // Bit 1: the corners snap and are snapped to; bit 2: the edges.
    enum Flag { CornerSnapping = 1, EdgeSnapping = 2 };

    int rectId = 0;
    int value = 0;
    int flags = 0;
    std::shared_ptr<OvCollisionPoint> left, right, top, bottom;
    std::shared_ptr<OvCollisonVertex> topLeft, topRight, bottomRight, bottomLeft;
};
