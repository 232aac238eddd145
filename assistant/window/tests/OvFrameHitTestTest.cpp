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
