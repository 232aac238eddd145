#include "warpblend/CImageLinearWarp.h"

CImageLinearWarp::CImageLinearWarp(int length, const uint8_t *bytes) : CImageWarp(0, 2, 2)
{
    loadBlock(length, bytes);
    rebuildMap();
}

WarpPoint CImageLinearWarp::warpedPoint(float u, float v) const
{
    const QVector<WarpPoint> &p = Points();
    return bilinear(p[0], p[1], p[2], p[3], u, v);
}
