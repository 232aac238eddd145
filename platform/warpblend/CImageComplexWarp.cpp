#include "warpblend/CImageComplexWarp.h"

#include <algorithm>

CImageComplexWarp::CImageComplexWarp(int columns, int rows) : CImageWarp(2, columns, rows)
{
    rebuildMap();
}

CImageComplexWarp::CImageComplexWarp(int length, const uint8_t *bytes) : CImageWarp(2, 5, 5)
{
    loadBlock(length, bytes);
    rebuildMap();
}

WarpPoint CImageComplexWarp::warpedPoint(float u, float v) const
{
    const QVector<WarpPoint> &p = Points();
    const int columns = ColumnCount();
    const int rows = RowCount();
    const float gx = u * float(columns - 1);
    const float gy = v * float(rows - 1);
    const int c = std::min(int(gx), columns - 2);
    const int r = std::min(int(gy), rows - 2);
    return bilinear(p[r * columns + c], p[r * columns + c + 1], p[(r + 1) * columns + c],
                    p[(r + 1) * columns + c + 1], gx - float(c), gy - float(r));
}
