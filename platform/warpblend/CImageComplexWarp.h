#pragma once
// Warp type 2: a grid of control points (2 to 129 per side) moved one by
// one; the picture follows each grid cell bilinearly.
#include "warpblend/CImageWarp.h"

class CImageComplexWarp : public CImageWarp
{
public:
    // An even grid of the given size, no warp yet.
    CImageComplexWarp(int columns, int rows);
    // The storage block of OutputStorageBulk; an empty one gives an even 5 × 5 grid.
    CImageComplexWarp(int length, const uint8_t *bytes);
    int GetWarpType() const override { return 2; }

protected:
    WarpPoint warpedPoint(float u, float v) const override;
};
