// The frame's edge flags, their pointer shapes and the restore of a
// maximised window dragged by its title.
#include "window/OvFrameHitTest.h"

#include <gtest/gtest.h>

namespace FrameHitTest {

TEST(OvFrameHitTestTest, EdgesAndTheirPointers)
{
    const QSize window(910, 560);
    struct Case
    {
        QPoint point;
        int flags;
        Qt::CursorShape cursor;
    } cases[] = {
        {{2, 2}, 5, Qt::SizeFDiagCursor},       {{908, 558}, 10, Qt::SizeFDiagCursor},
        {{908, 2}, 6, Qt::SizeBDiagCursor},      {{2, 558}, 9, Qt::SizeBDiagCursor},
        {{2, 300}, 1, Qt::SizeHorCursor},        {{905, 300}, 2, Qt::SizeHorCursor},
        {{400, 1}, 4, Qt::SizeVerCursor},        {{400, 555}, 8, Qt::SizeVerCursor},
        {{400, 300}, 0, Qt::ArrowCursor},        {{6, 6}, 0, Qt::ArrowCursor},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OvFrameHitTest::edges(window, c.point, 6), c.flags) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(OvFrameHitTest::cursorFor(c.flags), c.cursor) << c.flags;
    }
}

TEST(OvFrameHitTestTest, DragFromMaximisedKeepsTheRelativeGrab)
{
    // Grabbed at three quarters across a 1920 wide maximised window.
    const QRect restored = OvFrameHitTest::restoredGeometry(QRect(0, 0, 1920, 1080), QSize(910, 560), QPoint(1440, 20));
    EXPECT_EQ(restored.size(), QSize(910, 560));
    EXPECT_EQ(restored.left(), 1440 - 682);
    EXPECT_EQ(restored.top(), 10);
}

} // namespace FrameHitTest

namespace FrameHitTest {

TEST(OvFrameHitTestTest, WindowZonesOfTheMainWindow)
{
    // The band is the outer 3 px; its edge tests reach one pixel further, so
    // a corner zone is 4 px along each edge. The title zone is the 40 px
    // below the band.
    using OvFrameHitTest::Zone;
    const QSize window(910, 560);
    struct Case
    {
        QPoint point;
        Zone zone;
        int flags;
    } cases[] = {
        {{0, 0}, Zone::Bound, 5},      {{2, 3}, Zone::Bound, 5},     {{3, 2}, Zone::Bound, 5},
        {{2, 4}, Zone::Bound, 1},      {{907, 557}, Zone::Bound, 10}, {{906, 559}, Zone::Bound, 10},
        {{909, 0}, Zone::Bound, 6},    {{0, 559}, Zone::Bound, 9},   {{400, 2}, Zone::Bound, 4},
        {{400, 557}, Zone::Bound, 8},  {{3, 3}, Zone::Header, 0},    {{400, 42}, Zone::Header, 0},
        {{906, 20}, Zone::Header, 0},  {{400, 43}, Zone::Body, 0},   {{3, 300}, Zone::Body, 0},
        {{906, 556}, Zone::Body, 0},
    };
    for (const Case &c : cases) {
        const OvFrameHitTest::Hit hit = OvFrameHitTest::windowZone(window, c.point);
        EXPECT_EQ(int(hit.zone), int(c.zone)) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.flags, c.flags) << c.point.x() << "," << c.point.y();
    }
}

} // namespace FrameHitTest
