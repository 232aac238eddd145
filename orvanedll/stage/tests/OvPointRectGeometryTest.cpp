// Four-point geometry: the cases an editor and a stage rely on.
#include "stage/OvPointRectGeometry.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <cmath>
#include <random>

using namespace OvPointRectGeometry;

namespace {

void expectCorner(const DPOINT &actual, double x, double y, double tolerance = 1e-3)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

void expectIsRectangle(const PointRect &r, double tolerance = 1e-2)
{
    // Opposite sides equal and the diagonals equal.
    const auto dist = [](const DPOINT &a, const DPOINT &b) { return std::hypot(a.x - b.x, a.y - b.y); };
    EXPECT_NEAR(dist(r.pt[TopLeft], r.pt[TopRight]), dist(r.pt[BottomLeft], r.pt[BottomRight]), tolerance);
    EXPECT_NEAR(dist(r.pt[TopLeft], r.pt[BottomLeft]), dist(r.pt[TopRight], r.pt[BottomRight]), tolerance);
    EXPECT_NEAR(dist(r.pt[TopLeft], r.pt[BottomRight]), dist(r.pt[TopRight], r.pt[BottomLeft]), tolerance);
}

} // namespace

TEST(PointRectGeometry, RotatedRectangleTurnsClockwiseAboutItsTopLeft)
{
    const PointRect r = makeRotatedPointRect({100, 50}, 30, 200, 100);
    const double c = std::cos(30 * M_PI / 180), s = std::sin(30 * M_PI / 180);
    expectCorner(r.pt[TopLeft], 100, 50);
    expectCorner(r.pt[TopRight], 100 + 200 * c, 50 + 200 * s);
    expectCorner(r.pt[BottomLeft], 100 - 100 * s, 50 + 100 * c);
    expectCorner(r.pt[BottomRight], 100 + 200 * c - 100 * s, 50 + 200 * s + 100 * c);
    float angle = 0;
    rectAngle(r, angle);
    EXPECT_NEAR(angle, 30 * M_PI / 180, 1e-5);
    float w = 0, h = 0;
    sideLengths(r, w, h);
    EXPECT_NEAR(w, 200, 1e-3);
    EXPECT_NEAR(h, 100, 1e-3);
}

TEST(PointRectGeometry, RotationAboutTheCentreKeepsTheCentreAndTheSides)
{
    PointRect r = rectAt(0, 0, 200, 100);
    rotateAroundCenter(r, 10, 100);
    expectCorner(center(r), 100, 50);
    expectCorner(r.pt[TopLeft], 150, -50);
    expectCorner(r.pt[BottomRight], 50, 150);
    expectIsRectangle(r);
    float angle = 0;
    rectAngle(r, angle);
    EXPECT_NEAR(angle, M_PI / 2, 1e-5);
}

TEST(PointRectGeometry, AngleOfMirroredRectangles)
{
    struct Case { PointRect rect; double radians; const char *what; };
    const Case cases[] = {
        {rectAt(0, 0, 100, 50), 0, "plain"},
        {PointRect{{{100, 0}, {0, 0}, {100, 50}, {0, 50}}}, 0, "mirrored left to right"},
        {PointRect{{{0, 50}, {100, 50}, {0, 0}, {100, 0}}}, M_PI, "mirrored top to bottom"},
    };
    for (const Case &c : cases) {
        float angle = -1;
        rectAngle(c.rect, angle);
        EXPECT_NEAR(angle, c.radians, 2e-7) << c.what;
        EXPECT_GE(angle, 0.0f) << c.what;
    }
}

TEST(PointRectGeometry, BoundsConversionsAndTruncation)
{
    const PointRect none = boundingPointRect({});
    expectCorner(none.pt[TopLeft], 0, 0);
    expectCorner(none.pt[BottomRight], 100, 100);

    const PointRect box = boundingPointRect({makeRotatedPointRect({0, 0}, 45, 10, 10), rectAt(20, -5, 1, 1)});
    expectCorner(box.pt[TopLeft], -7.0711, -5, 1e-3);
    expectCorner(box.pt[BottomRight], 21, 14.1421, 1e-3);

    const QRect truncated = pointRectToQRect(PointRect{{{-0.7, -0.7}, {10.9, -0.7}, {-0.7, 10.9}, {10.9, 10.9}}});
    EXPECT_EQ(truncated.left(), 0);
    EXPECT_EQ(truncated.top(), 0);
    EXPECT_EQ(truncated.right(), 10);
    EXPECT_EQ(truncated.bottom(), 10);

    const QRectF back = pointRectToQRectF(pointRectFromQRectF(QRectF(3, 4, 50, 60)));
    EXPECT_EQ(back, QRectF(3, 4, 50, 60));
}

TEST(PointRectGeometry, OffsetIntoBoundsCountsOnlyTheFirstCornerOutside)
{
    struct Case { PointRect rect; float dx, dy; bool inside; };
    const Case cases[] = {
        {rectAt(10, 10, 50, 50), 0, 0, true},
        {rectAt(-20, 10, 50, 50), 20, 0, false},
        {rectAt(-20, -5, 2000, 50), 20, 5, false},   // out on the left and the right: the left counts
        {rectAt(1900, 1050, 100, 100), -80, -70, false},
    };
    for (const Case &c : cases) {
        float dx = 99, dy = 99;
        EXPECT_EQ(offsetIntoBounds(c.rect, 1920, 1080, dx, dy), c.inside);
        EXPECT_FLOAT_EQ(dx, c.dx);
        EXPECT_FLOAT_EQ(dy, c.dy);
    }
}

TEST(PointRectGeometry, HitAndOverlapTests)
{
    const PointRect a = rectAt(0, 0, 100, 100);
    const PointRect touching = rectAt(100, 0, 100, 100);
    EXPECT_FALSE(intersects(a, touching, true)) << "sharing an edge is no overlap";
    EXPECT_TRUE(intersects(a, rectAt(99, 0, 100, 100), true));
    EXPECT_TRUE(intersects(a, rectAt(10, 10, 5, 5), true)) << "one inside the other";
    EXPECT_FALSE(intersects(a, rectAt(300, 300, 5, 5), false));

    const PointRect diamond{{{5, -2.07}, {12.07, 5}, {-2.07, 5}, {5, 12.07}}};
    EXPECT_TRUE(containsPoint(diamond, {5, 5}));
    EXPECT_FALSE(containsPoint(diamond, {0, 0}));
    EXPECT_FALSE(containsPoint(PointRect{}, {0, 0})) << "no area, no hit";
    EXPECT_NEAR(rotationDegrees(diamond), 45.0, 0.01);
}

TEST(PointRectGeometry, CornerDragAtRightAnglesCopiesCoordinates)
{
    // Turned by exactly 90 degrees: no rounding noise at all.
    PointRect r = makeRotatedPointRect({100, 100}, 90, 200, 100);
    const DPOINT fixed = r.pt[BottomRight];
    dragTopLeft(r, {110.5, 90.25}, 90, true);
    EXPECT_EQ(r.pt[TopRight].x, 110.5);
    EXPECT_EQ(r.pt[TopRight].y, fixed.y);
    EXPECT_EQ(r.pt[BottomLeft].x, fixed.x);
    EXPECT_EQ(r.pt[BottomLeft].y, 90.25);

    PointRect plain = rectAt(0, 0, 100, 50);
    dragBottomRight(plain, {120, 70}, 0, true);
    EXPECT_EQ(plain.pt[TopRight].x, 120);
    EXPECT_EQ(plain.pt[TopRight].y, 0);
    EXPECT_EQ(plain.pt[BottomLeft].x, 0);
    EXPECT_EQ(plain.pt[BottomLeft].y, 70);
}

TEST(PointRectGeometry, CornerDragsKeepARotatedRectangle)
{
    using Drag = void (*)(PointRect &, const DPOINT &, float, bool);
    struct Case { Drag drag; int corner; int opposite; };
    const Case cases[] = {{dragTopLeft, TopLeft, BottomRight}, {dragTopRight, TopRight, BottomLeft},
                          {dragBottomLeft, BottomLeft, TopRight}, {dragBottomRight, BottomRight, TopLeft}};
    for (const Case &c : cases) {
        PointRect r = makeRotatedPointRect({300, 200}, 30, 200, 100);
        const DPOINT fixed = r.pt[c.opposite];
        const DPOINT target{r.pt[c.corner].x + 17, r.pt[c.corner].y - 9};
        c.drag(r, target, 30, true);
        expectCorner(r.pt[c.corner], target.x, target.y, 0);
        expectCorner(r.pt[c.opposite], fixed.x, fixed.y, 0);
        expectIsRectangle(r);
        float angle = 0;
        rectAngle(r, angle);
        EXPECT_NEAR(angle, 30 * M_PI / 180, 1e-4) << "corner " << c.corner;
    }
    PointRect bent = rectAt(0, 0, 100, 100);
    dragTopRight(bent, {130, -20}, 0, false);
    expectCorner(bent.pt[TopRight], 130, -20, 0);
    expectCorner(bent.pt[TopLeft], 0, 0, 0);
    expectCorner(bent.pt[BottomRight], 100, 100, 0);
}

TEST(PointRectGeometry, DraggingPastTheFixedCornerMirrors)
{
    PointRect r = rectAt(100, 100, 100, 50);
    dragBottomRight(r, {50, 150}, 0, true);
    float angle = 1;
    rectAngle(r, angle);
    EXPECT_NEAR(angle, 0, 2e-7);
    EXPECT_LT(r.pt[TopRight].x, r.pt[TopLeft].x);
}

TEST(PointRectGeometry, EdgeDragsSlideAlongTheNormal)
{
    PointRect plain = rectAt(0, 0, 100, 50);
    dragRightEdge(plain, {130, 999});
    expectCorner(plain.pt[TopRight], 130, 0, 0);
    expectCorner(plain.pt[BottomRight], 130, 50, 0);
    dragTopEdge(plain, {-999, -10});
    expectCorner(plain.pt[TopLeft], 0, -10, 0);

    PointRect slanted = makeRotatedPointRect({300, 200}, 30, 200, 100);
    const DPOINT pointer{600, 260};
    dragRightEdge(slanted, pointer);
    expectIsRectangle(slanted, 0.05);
    // The right edge's line now passes through the pointer.
    const DPOINT &a = slanted.pt[TopRight], &b = slanted.pt[BottomRight];
    const double cross = (b.x - a.x) * (pointer.y - a.y) - (b.y - a.y) * (pointer.x - a.x);
    EXPECT_NEAR(cross / std::hypot(b.x - a.x, b.y - a.y), 0, 0.05);
    float angle = 0;
    rectAngle(slanted, angle);
    EXPECT_NEAR(angle, 30 * M_PI / 180, 1e-4);

    PointRect tiny = rectAt(5, 5, 0.2, 0.2);
    const PointRect before = tiny;
    dragTopEdge(tiny, {0, 0});
    EXPECT_EQ(0, memcmp(&tiny, &before, sizeof tiny)) << "an edge without length stays";
}

TEST(PointRectGeometry, MovingAndScaling)
{
    PointRect r = rectAt(10, 20, 30, 40);
    moveTopLeft(r, 100, 200);
    expectCorner(r.pt[BottomRight], 130, 240, 1e-4);
    adjust(r, 1, 2, 3, 4);
    expectCorner(r.pt[TopLeft], 101, 202, 1e-4);
    expectCorner(r.pt[BottomRight], 133, 244, 1e-4);
    scale(r, 0.5f, 2);
    expectCorner(r.pt[TopLeft], 50.5, 404, 1e-4);
    translate(r, -0.5f, -4);
    expectCorner(r.pt[TopLeft], 50, 400, 1e-4);
}

namespace {

// The answer of the painter paths of the two outlines, the first shrunk by
// a pixel on every side when asked.
bool pathsIntersect(PointRect a, const PointRect &b, bool shrink)
{
    if (shrink) {
        a.pt[0] = {a.pt[0].x + 1, a.pt[0].y + 1};
        a.pt[1] = {a.pt[1].x - 1, a.pt[1].y + 1};
        a.pt[3] = {a.pt[3].x - 1, a.pt[3].y - 1};
        a.pt[2] = {a.pt[2].x + 1, a.pt[2].y - 1};
    }
    const auto outline = [](const PointRect &r) {
        QPainterPath path(QPointF(r.pt[0].x, r.pt[0].y));
        path.lineTo(r.pt[1].x, r.pt[1].y);
        path.lineTo(r.pt[3].x, r.pt[3].y);
        path.lineTo(r.pt[2].x, r.pt[2].y);
        path.closeSubpath();
        return path;
    };
    return outline(a).intersects(outline(b));
}

} // namespace

TEST(PointRectGeometry, OverlapAnswersAsThePaintersPathsDo)
{
    const PointRect a = rectAt(0, 0, 100, 100);
    const PointRect rotated = makeRotatedPointRect({150, -20}, 45, 60, 60);
    struct Case { PointRect other; };
    const Case cases[] = {
        {rectAt(100, 0, 100, 100)}, {rectAt(101, 0, 10, 10)}, {rectAt(0, 100, 100, 100)},
        {rectAt(99, 99, 10, 10)}, {rectAt(-50, -50, 50, 50)}, {rectAt(10, 10, 5, 5)},
        {rectAt(0, 0, 0, 0)}, {rectAt(50, 50, 0, 10)}, {PointRect{}}, {rotated},
        {makeRotatedPointRect({100, 100}, 30, 10, 10)}, {makeRotatedPointRect({-20, 50}, 90, 20, 20)},
        {PointRect{{{200, 0}, {100, 0}, {200, 100}, {100, 100}}}}, // mirrored
    };
    for (const Case &c : cases)
        for (bool shrink : {false, true}) {
            EXPECT_EQ(intersects(a, c.other, shrink), pathsIntersect(a, c.other, shrink));
            EXPECT_EQ(intersects(c.other, a, shrink), pathsIntersect(c.other, a, shrink));
        }

    std::mt19937 random(57);
    std::uniform_int_distribution<int> place(-40, 140), side(0, 60), turn(0, 3);
    for (int i = 0; i < 2000; ++i) {
        const PointRect first = turn(random) ? rectAt(place(random), place(random), side(random), side(random))
                                             : makeRotatedPointRect({double(place(random)), double(place(random))},
                                                                    15.0 * side(random), side(random), side(random));
        const PointRect second = rectAt(place(random), place(random), side(random), side(random));
        const bool shrink = i % 2;
        ASSERT_EQ(intersects(first, second, shrink), pathsIntersect(first, second, shrink)) << i;
        ASSERT_EQ(intersects(second, first, shrink), pathsIntersect(second, first, shrink)) << i;
    }
}
