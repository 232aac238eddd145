#pragma once
// Geometry of placements on a canvas: the angle of a quadrilateral's top
// edge, the size fitted to an aspect, and whether a point lies inside.
// Corners are top-left, top-right, bottom-left, bottom-right.
#include "interfaces/PlayerTypes.h"

namespace OvPlacementGeometry {

// The angle of the top edge (top-left to top-right) in radians.
double rectAngle(const PointRect &rect);
// The rotation a rectangle is made with, in degrees: the top edge's angle,
// 0 when it rounds to a full turn or more.
float rotationDegrees(const PointRect &rect);

struct FittedSize
{
    int width = 0;
    int height = 0;
    float aspect = 1.0f;             // the aspect the record keeps
};
// Fits a width and height to an aspect factor: 1 keeps the size; otherwise
// the height stays and the width follows the aspect, rounded down to an even
// number, unless that is wider than the width given, which then stays.
FittedSize fitAspectSize(int width, int height, float aspect);

// Whether the point lies inside the quadrilateral (on its edge counts).
bool containsPoint(const PointRect &rect, const DPOINT &point);

// A quadrilateral of the rectangle at x, y with that width and height.
PointRect rectAt(double x, double y, double width, double height);

// Whether the bounds of `rect`, shrunk by one unit on every side, meet the
// bounds of `other`: rectangles that only touch do not overlap.
bool overlapsInside(const PointRect &rect, const PointRect &other);

} // namespace OvPlacementGeometry
