#pragma once
// One edge of a rectangle registered with the collision detector: the
// edge's x (left and right edges) or y (top and bottom edges) in whole
// canvas units.
struct OvCollisionPoint
{
    enum Side { Left = 1, Right = 2, Top = 4, Bottom = 8 };

    int rectId = 0;
    int value = 0;
    int side = Left;
};
