// The collision detector's arithmetic: which neighbour edge or corner a
// dragged rectangle meets within the snap distance, with plain areas and a
// mapper that scales the distance like a zoomed view.
#include "stage/OvPointRectGeometry.h"
#include "stage/OvPointRectMapper.h"
#include "stage/OvRectCollisionDetector.h"

#include <gtest/gtest.h>

namespace {

using OvPointRectGeometry::rectAt;

// A view at a fixed scale: lengths on the screen grow by the factor.
class ScaledView : public OvPointRectMapper
{
public:
    explicit ScaledView(int factor) : m_factor(factor) {}
    PointRect mapToView(const PointRect &rect) const override { return rect; }
    PointRect mapToCanvas(const PointRect &rect) const override { return rect; }
    int mapLength(int length) const override { return length * m_factor; }

private:
    int m_factor;
};

constexpr int all = 255;

struct EdgeCase
{
    const char *name;
    QList<QRectF> others;    // ids 2, 3, ...
    QRectF dragged;          // id 1
    int mask;
    QList<int> relations;    // expected, in order
    QList<int> otherIds;
};

class EdgeSnapping : public ::testing::TestWithParam<EdgeCase>
{
};

TEST_P(EdgeSnapping, ReportsTheLowerNeighbourWithinTheDistance)
{
    const EdgeCase &c = GetParam();
    OvRectCollisionDetector detector;
    const QRectF d = c.dragged;
    detector.addRect(1, rectAt(d.x(), d.y(), d.width(), d.height()), 1, all);
    for (int i = 0; i < c.others.size(); ++i) {
        const QRectF o = c.others.at(i);
        detector.addRect(i + 2, rectAt(o.x(), o.y(), o.width(), o.height()), 1, all);
    }
    const QList<OvSnapLine> lines = detector.findSnapLines(1, c.mask);
    QList<int> relations, ids;
    for (const OvSnapLine &line : lines) {
        relations << line.relation;
        ids << line.otherRectId;
    }
    EXPECT_EQ(relations, c.relations) << c.name;
    EXPECT_EQ(ids, c.otherIds) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EdgeSnapping,
    ::testing::Values(
        // Left edges at 95 and 103 around a dragged left edge at 100: the lower one wins.
        EdgeCase{"lower neighbour", {{95, 1000, 50, 50}, {103, 2000, 50, 50}}, {100, 0, 300, 100}, all, {1}, {2}},
        EdgeCase{"exactly at the distance", {{90, 1000, 50, 50}}, {100, 0, 300, 100}, all, {}, {}},
        EdgeCase{"just inside", {{91, 1000, 500, 50}}, {100, 0, 300, 100}, all, {1}, {2}},
        // Below out of reach, above within: the upper one.
        EdgeCase{"upper when lower is far", {{50, 1000, 20, 20}, {105, 2000, 20, 20}}, {100, 0, 300, 100}, all,
                 {1}, {3}},
        // Right edge 400 beside another's left edge at 405.
        EdgeCase{"right to left", {{405, 0, 100, 100}}, {100, 500, 300, 100}, all, {8}, {2}},
        EdgeCase{"left to right", {{0, 1000, 97, 50}}, {100, 0, 300, 100}, all, {2}, {2}},
        EdgeCase{"top to bottom and bottom to top", {{1000, -48, 50, 50}, {2000, 105, 50, 50}},
                 {0, 0, 300, 100}, all, {32, 128}, {2, 3}},
        EdgeCase{"mask leaves the relation out", {{95, 1000, 50, 50}}, {100, 0, 300, 100}, 2, {}, {}},
        // All four edges at once, in the order left, right, top, bottom.
        EdgeCase{"four lines", {{102, 3, 297, 99}}, {100, 0, 300, 100}, all, {1, 4, 16, 64}, {2, 2, 2, 2}}));

TEST(CollisionDetector, OwnOppositeEdgeIsNeverACandidate)
{
    OvRectCollisionDetector detector;
    detector.addRect(1, rectAt(100, 0, 5, 100), 1, all);   // its right edge 5 away
    EXPECT_TRUE(detector.findSnapLines(1, all).isEmpty());
}

TEST(CollisionDetector, FlagsChooseWhatSnaps)
{
    OvRectCollisionDetector detector;
    detector.addRect(1, rectAt(100, 0, 100, 100), 1, all);
    detector.addRect(2, rectAt(203, 0, 100, 100), 1, 0);
    // Flags 0: never snapped to (and never snaps).
    EXPECT_TRUE(detector.findSnapLines(1, all).isEmpty());
    EXPECT_TRUE(detector.findNearCorners(1, false).isEmpty());
    EXPECT_TRUE(detector.findSnapLines(2, all).isEmpty());
    // Flags 1: its corners take part, its edges do not.
    detector.setFlags(2, 1);
    EXPECT_TRUE(detector.findSnapLines(1, all).isEmpty());
    EXPECT_EQ(detector.findNearCorners(1, false).size(), 2);
    detector.setFlags(2, 2);
    EXPECT_EQ(detector.findSnapLines(1, all).size(), 3);   // right to left, top to top, bottom to bottom
    EXPECT_TRUE(detector.findNearCorners(1, false).isEmpty());
}

TEST(CollisionDetector, NearestOnlyKeepsTheClosestCorner)
{
    OvRectCollisionDetector detector;
    // Top-left 3 from the other's bottom-right; bottom-right 5 from a third's top-left.
    detector.addRect(1, rectAt(100, 100, 200, 200), 1, all);
    detector.addRect(2, rectAt(0, 0, 97, 100), 1, all);
    detector.addRect(3, rectAt(305, 300, 100, 100), 1, all);
    const QList<OvCornerSnap> nearest = detector.findNearCorners(1, true);
    ASSERT_EQ(nearest.size(), 1);
    EXPECT_EQ(nearest.at(0).corner, OvCollisonVertex::TopLeft);
    EXPECT_EQ(nearest.at(0).distance, 3);
    EXPECT_EQ(nearest.at(0).target.x, 97);
    const QList<OvCornerSnap> every = detector.findNearCorners(1, false);
    ASSERT_EQ(every.size(), 2);
    EXPECT_EQ(every.at(0).distance, 3);
    EXPECT_EQ(every.at(1).distance, 5);
    EXPECT_EQ(every.at(1).corner, OvCollisonVertex::BottomRight);
}

TEST(CollisionDetector, RegistrationTruncatesAndUpdateRoundsHalfToEven)
{
    // Another left edge at 1; a snap distance of 10 reaches edges 2 to 10.
    OvRectCollisionDetector detector;
    detector.addRect(2, rectAt(1, 500, 1000, 100), 1, all);
    detector.addRect(1, rectAt(10.6, 0, 100, 100), 1, all);   // registered at 10
    detector.addRect(1, rectAt(50, 0, 100, 100), 1, all);     // kept as registered
    QList<OvSnapLine> lines = detector.findSnapLines(1, 1);
    ASSERT_EQ(lines.size(), 1);
    // The guide stands on the other edge, from the upper top to the lower bottom.
    EXPECT_EQ(lines.at(0).guide.pt[0].x, 1);
    EXPECT_EQ(lines.at(0).guide.pt[0].y, 0);
    EXPECT_EQ(lines.at(0).guide.pt[3].y, 600);
    const struct { double left; bool snaps; } steps[] = {
        {10.6, false},   // 11
        {10.5, true},    // 10: halves go to even
        {9.5, true},     // 10
        {11.5, false},   // 12
        {10.4, true}};
    for (const auto &step : steps) {
        detector.updateRect(1, rectAt(step.left, 0, 100, 100));
        EXPECT_EQ(!detector.findSnapLines(1, 1).isEmpty(), step.snaps) << step.left;
    }
}

TEST(CollisionDetector, SnapDistanceIsTenScreenPixelsInCanvasUnits)
{
    OvRectCollisionDetector detector;
    detector.addRect(1, rectAt(100, 0, 100, 100), 1, all);
    detector.addRect(2, rectAt(115, 1000, 100, 100), 1, all);
    EXPECT_TRUE(detector.findSnapLines(1, 1).isEmpty());
    ScaledView zoomedOut(2);   // ten pixels cover 20 units
    detector.setMapper(&zoomedOut);
    EXPECT_EQ(detector.findSnapLines(1, 1).size(), 1);
}

TEST(CollisionDetector, RemovedAndUnknownIdsAreIgnored)
{
    OvRectCollisionDetector detector;
    detector.addRect(1, rectAt(100, 0, 100, 100), 1, all);
    detector.addRect(2, rectAt(203, 0, 100, 100), 1, all);
    detector.removeRect(2);
    detector.removeRect(7);
    detector.updateRect(7, rectAt(0, 0, 1, 1));
    detector.setFlags(7, 1);
    EXPECT_FALSE(detector.contains(2));
    EXPECT_TRUE(detector.findSnapLines(1, all).isEmpty());
    EXPECT_TRUE(detector.findSnapLines(7, all).isEmpty());
    EXPECT_TRUE(detector.findNearCorners(7, false).isEmpty());
}

// Removed rectangles leave the lists later, in one pass; until then no
// search meets them, and an id registered again snaps only where it is now.
TEST(CollisionDetector, RemovedRectanglesNeverSnapWhileTheyWaitToLeave)
{
    OvRectCollisionDetector detector;
    // A wall far below keeps more rectangles registered than removed.
    for (int id = 10; id < 20; ++id)
        detector.addRect(id, rectAt(40 * (id - 10), 5000, 30, 30), 1, all);
    detector.addRect(1, rectAt(100, 0, 100, 100), 1, all);
    detector.addRect(2, rectAt(95, 1000, 50, 50), 1, all);
    detector.addRect(3, rectAt(103, 2000, 50, 50), 1, all);
    detector.addRect(4, rectAt(203, 103, 50, 50), 1, all);   // top-left 3 from the dragged bottom-right
    const auto leftSnaps = [&] {
        QList<int> ids;
        for (const OvSnapLine &line : detector.findSnapLines(1, 1))
            ids.append(line.otherRectId);
        return ids;
    };
    ASSERT_EQ(leftSnaps(), QList<int>{2});
    ASSERT_EQ(detector.findNearCorners(1, true).size(), 1);

    detector.removeRect(2);
    EXPECT_EQ(leftSnaps(), QList<int>{3}) << "the removed lower neighbour is passed over";
    detector.removeRect(3);
    detector.removeRect(4);
    EXPECT_TRUE(leftSnaps().isEmpty());
    EXPECT_TRUE(detector.findNearCorners(1, false).isEmpty());
    EXPECT_EQ(detector.count(), 11);

    // Registered again elsewhere: only the new place counts.
    detector.addRect(2, rectAt(150, 1000, 50, 50), 1, all);
    EXPECT_TRUE(leftSnaps().isEmpty());
    detector.updateRect(1, rectAt(145, 0, 100, 100));
    EXPECT_EQ(leftSnaps(), QList<int>{2});
    detector.updateRect(1, rectAt(98, 0, 100, 100));
    EXPECT_TRUE(leftSnaps().isEmpty()) << "the old place of id 2 is gone";

    // Every rectangle but the dragged one removed, then one beside it added.
    for (int id = 10; id < 20; ++id)
        detector.removeRect(id);
    detector.removeRect(2);
    EXPECT_EQ(detector.count(), 1);
    detector.addRect(5, rectAt(105, 3000, 50, 50), 1, all);
    EXPECT_EQ(leftSnaps(), QList<int>{5});
}

// Rectangles registered in a batch, with no question between them, meet the
// same neighbours as ones asked about after every registration: edges on
// shared lines, ids out of order, a move and a second batch.
TEST(CollisionDetector, ABatchOfRectanglesSnapsAsOnesAddedOneByOne)
{
    OvRectCollisionDetector asked, batch;
    // Cells 10 apart on a 13 x 11 grid, some 3 px off their line, ids scrambled.
    const auto cell = [](int k) {
        const int column = k % 13, row = k / 13;
        return rectAt(column * 40 + (k % 7 == 0 ? 3 : 0), row * 30 + (k % 5 == 0 ? 3 : 0), 30, 20);
    };
    const auto idOf = [](int k) { return 1 + (k * 37) % 143; };
    const auto fill = [&](int from, int to) {
        for (int k = from; k < to; ++k) {
            asked.addRect(idOf(k), cell(k), 1, all);
            asked.findSnapLines(idOf(k), all);
            batch.addRect(idOf(k), cell(k), 1, all);
        }
    };
    const auto expectSame = [&](const char *step) {
        for (int id = 1; id <= 143; ++id) {
            const QList<OvSnapLine> want = asked.findSnapLines(id, all), got = batch.findSnapLines(id, all);
            ASSERT_EQ(got.size(), want.size()) << step << " id " << id;
            for (int i = 0; i < want.size(); ++i) {
                EXPECT_EQ(got.at(i).relation, want.at(i).relation) << step << " id " << id;
                EXPECT_EQ(got.at(i).otherRectId, want.at(i).otherRectId) << step << " id " << id;
                EXPECT_EQ(got.at(i).otherEdge, want.at(i).otherEdge) << step << " id " << id;
            }
            const QList<OvCornerSnap> near = asked.findNearCorners(id, false), found = batch.findNearCorners(id, false);
            ASSERT_EQ(found.size(), near.size()) << step << " id " << id;
            for (int i = 0; i < near.size(); ++i) {
                EXPECT_EQ(found.at(i).corner, near.at(i).corner) << step << " id " << id;
                EXPECT_EQ(found.at(i).distance, near.at(i).distance) << step << " id " << id;
                EXPECT_EQ(found.at(i).target.x, near.at(i).target.x) << step << " id " << id;
                EXPECT_EQ(found.at(i).target.y, near.at(i).target.y) << step << " id " << id;
            }
        }
    };
    fill(0, 90);
    expectSame("first batch");
    int snapping = 0;
    for (int id = 1; id <= 143; ++id)
        snapping += batch.findSnapLines(id, all).isEmpty() ? 0 : 1;
    EXPECT_GT(snapping, 40) << "the grid's cells meet their neighbours";
    for (OvRectCollisionDetector *detector : {&asked, &batch}) {
        detector->updateRect(idOf(12), rectAt(205, 62, 30, 20));
        detector->removeRect(idOf(40));
    }
    fill(90, 143);
    expectSame("moved, removed and a second batch");
}

} // namespace
