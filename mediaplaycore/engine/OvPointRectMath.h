#pragma once
// Geometry of the four-corner rectangles (top-left, top-right, bottom-left,
// bottom-right) that the composition places pictures with.
#include "interfaces/RenderTypes.h"

namespace OvPointRectMath {
// The camera record for drawing into the quadrilateral.
RenderCamera CameraForPointRect(const PointRect& rect);
// A small upright rectangle near a corner (1 top-left, 2 bottom-left,
// 3 top-right, 4 bottom-right), moved inward and turned by angle (degrees).
PointRect CornerRectOfPointRect(const PointRect& rect, float angle, double along, double across, int corner,
                                double halfWidth, double halfHeight);
// True when the corners form an upright rectangle (edges along the axes).
bool IsAxisAligned(const PointRect& rect);
PointRect Rectangle(double left, double top, double right, double bottom);
PointRect BoundingBox(const PointRect& rect, double margin);
double TopEdgeLength(const PointRect& rect);
double LeftEdgeLength(const PointRect& rect);
// The viewport of an upright rectangle, rounded to whole pixels (negative x, y count as 0).
RenderViewport RoundedViewport(const PointRect& rect);
bool Overlap(const PointRect& a, const PointRect& b);
}
