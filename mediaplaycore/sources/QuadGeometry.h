#pragma once
// Tests on the four-corner quadrilaterals (top-left, top-right, bottom-left,
// bottom-right) that the engine places pictures with, and size fitting.
#include "interfaces/PlayerTypes.h"

#include <cstdint>

// Turns point around centre by degrees.
void rotatePoint(DPOINT* out, const DPOINT& point, const DPOINT& centre, double degrees);
// Fits width x height into the bound, keeping the aspect; a size inside the bound stays.
void fitSize(int32_t width, int32_t height, int32_t boundWidth, int32_t boundHeight, int32_t* outWidth,
             int32_t* outHeight);
// True when the segments a0-a1 and b0-b1 cross or touch.
bool segmentsIntersect(const DPOINT& a0, const DPOINT& a1, const DPOINT& b0, const DPOINT& b1);
bool pointInQuad(const DPOINT& point, const PointRect& quad);
bool quadsOverlap(const PointRect& a, const PointRect& b);
// True when all corners lie (within 1) as far from the centre as the top-left one.
bool quadIsRectangular(const PointRect& quad);
// True when the quadrilateral is not an upright rectangle.
bool quadIsSkewed(const PointRect& quad);
