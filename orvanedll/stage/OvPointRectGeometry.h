#pragma once
// Four-point rectangles on a canvas: the player core's PointRect (corners
// top-left, top-right, bottom-left, bottom-right; y grows downwards), so
// that a rectangle can be rotated, mirrored or bent into any quadrilateral.
// Plain functions on values: conversions to and from Qt's types, moving and
// scaling, hit and overlap tests, the angle of a rectangle, rotated
// rectangles, bounding boxes, keeping inside a canvas and the eight drags
// with which an editor resizes a rotated rectangle.
//
// Angles given in are degrees in single precision, positive clockwise on
// the screen; rectAngle gives radians. Trigonometry is single precision.
#include "interfaces/PlayerTypes.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>

namespace OvPointRectGeometry {

enum Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

QPointF toQPointF(const DPOINT &point);
DPOINT fromQPointF(const QPointF &point);
PointRect pointRectFromQRectF(const QRectF &rect);
// Exact for an unrotated rectangle: left from bottomLeft, top from topRight,
// right and bottom from bottomRight.
QRectF pointRectToQRectF(const PointRect &rect);
// Edges topLeft.x, topLeft.y, topRight.x and bottomLeft.y, truncated
// toward zero.
QRect pointRectToQRect(const PointRect &rect);
// An unrotated rectangle at x, y with that width and height.
PointRect rectAt(double x, double y, double width, double height);

void translate(PointRect &rect, float dx, float dy);
void moveTopLeft(PointRect &rect, float x, float y);
void adjust(PointRect &rect, float dx1, float dy1, float dx2, float dy2);
// Scales about the canvas origin.
void scale(PointRect &rect, float sx, float sy);
// Midway between topLeft and bottomRight.
DPOINT center(const PointRect &rect);
// Lengths of the top and the left edge: a rectangle's width and height.
void sideLengths(const PointRect &rect, float &top, float &left);

// Inside the closed outline topLeft, topRight, bottomRight, bottomLeft.
bool containsPoint(const PointRect &rect, const DPOINT &point);
// Whether the outlines overlap (one inside the other counts); with
// `shrink`, `rect` is first pulled in by one pixel on each side, so that
// rectangles that only share an edge do not overlap.
bool intersects(const PointRect &rect, const PointRect &other, bool shrink);
// Whether the bounding boxes overlap once `rect`'s is shrunk by one unit on
// every side: boxes that only touch do not.
bool overlapsInside(const PointRect &rect, const PointRect &other);

// Direction of a vector in radians, 0 up to 2π.
float directionAngle(float dx, float dy);
// Rotation of the rectangle in radians, 0 up to but not including 2π; a
// mirrored rectangle reads as its unmirrored twin.
void rectAngle(const PointRect &rect, float &radians);
// The rotation in degrees; 0 when it rounds to a full turn.
float rotationDegrees(const PointRect &rect);

PointRect makeRotatedPointRect(const DPOINT &origin, float degrees, float width, float height);
void rotateAroundCenter(PointRect &rect, float fromDegrees, float toDegrees);
// The axis-aligned box around every corner; 100 x 100 at the origin for none.
PointRect boundingPointRect(QList<PointRect> rects);
// The shift that brings the rectangle into 0..width x 0..height (only the
// first corner outside on each axis counts); true when none is needed.
bool offsetIntoBounds(const PointRect &rect, int width, int height, float &dx, float &dy);

// Put one corner on the point. With `keepRectangle` the opposite corner
// stays and the other two follow so that the result is a rectangle at the
// angle; without, the quadrilateral bends.
void dragTopLeft(PointRect &rect, const DPOINT &point, float degrees, bool keepRectangle);
void dragTopRight(PointRect &rect, const DPOINT &point, float degrees, bool keepRectangle);
void dragBottomLeft(PointRect &rect, const DPOINT &point, float degrees, bool keepRectangle);
void dragBottomRight(PointRect &rect, const DPOINT &point, float degrees, bool keepRectangle);
// Slide one edge along its normal until its line passes through the point.
void dragTopEdge(PointRect &rect, const DPOINT &point, float degrees = 0);
void dragBottomEdge(PointRect &rect, const DPOINT &point, float degrees = 0);
void dragLeftEdge(PointRect &rect, const DPOINT &point, float degrees = 0);
void dragRightEdge(PointRect &rect, const DPOINT &point, float degrees = 0);

// Fits a size to an aspect factor: 1 keeps it; otherwise the height stays
// and the width follows the aspect, rounded down to an even number, unless
// that is wider than the width given, which then stays.
struct FittedSize
{
    int width = 0;
    int height = 0;
    float aspect = 1.0f;             // the aspect the record keeps
};
FittedSize fitAspectSize(int width, int height, float aspect);

} // namespace OvPointRectGeometry
