#pragma once
// Warp type 0: the four corners of the output move, and the picture follows
// them bilinearly (straight edges, lines inside may bend).
#include "warpblend/CImageWarp.h"

class CImageLinearWarp : public CImageWarp
{
public:
    // The storage block of OutputStorageBulk; an empty one gives no warp.
    CImageLinearWarp(int length, const uint8_t *bytes);
    int GetWarpType() const override { return 0; }

protected:
    WarpPoint warpedPoint(float u, float v) const override;
};
