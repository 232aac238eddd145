#pragma once
// Warp type 1: the four corners of the output move, and the picture follows
// them as a projector's keystone does (a perspective map: straight lines stay
// straight). Corners that fold the picture over fall back to the bilinear map.
#include "warpblend/CImageWarp.h"

class CImageProjectionWarp : public CImageWarp
{
public:
    CImageProjectionWarp(int length, const uint8_t *bytes);
    int GetWarpType() const override { return 1; }

protected:
    WarpPoint warpedPoint(float u, float v) const override;
};
