// The summary row of a kind of several lines: its markers, a click on a
// column selecting the points of every line there, a drag moving the
// selection in time up to a neighbour, a press with no point in reach,
// and the Delete key.
#include "EffectViewTestRows.h"

#include <gtest/gtest.h>

namespace EffectArrayPaneTest {

using EffectViewTest::Rows;

// Position (kind 0) keyed on both lines at 2 s, and line X at 5 s too; the
// file starts at 1 s, so the columns stand at x = 300 and 600.
struct Columns : Rows
{
    Columns()
    {
        switchOn(0);
        x2 = key(0, 0, 2000, 10);
        y2 = key(0, 1, 2020, 20);
        x5 = key(0, 0, 5000, 30);
        summary = view->arrayPaneOf(0);
        area = summary->timeArea();
    }
    OvEffectLine::Position x2, y2, x5;
    OvEffectArrayPane *summary = nullptr;
    QWidget *area = nullptr;
};

TEST(EffectArrayPane, AClickOnAColumnSelectsThePointsOfEveryLineWithinFivePixels)
{
    Columns rows;
    ASSERT_TRUE(rows.summary);
    EXPECT_EQ(rows.summary->height(), 25);
    Rows::drag(rows.area, QPoint(302, 12), QPoint(302, 12));
    EXPECT_EQ(rows.line(0, 0).selection(), QVector<OvEffectLine::Position>{rows.x2});
    EXPECT_EQ(rows.line(0, 1).selection(), QVector<OvEffectLine::Position>{rows.y2});
    EXPECT_EQ(rows.view->selectionCount(), 2);
    EXPECT_EQ(rows.ruler()->pointTime(), 3020) << "the pointer goes to the nearest point in time";
    EXPECT_EQ(rows.area->cursor().shape(), Qt::OpenHandCursor) << "back over the marker";
}

TEST(EffectArrayPane, ADragOnAColumnMovesTheSelectionUpToAnUnselectedNeighbour)
{
    Columns rows;
    Rows::drag(rows.area, QPoint(300, 12), QPoint(900, 12));
    EXPECT_EQ(rows.x2->time, 5000) << "stopped at X's next point";
    EXPECT_EQ(rows.y2->time, 5020) << "Y moves by the same shift";
    EXPECT_EQ(rows.x5->time, 5000);
}

TEST(EffectArrayPane, APressWithNoPointInReachStaysOverTheMarkersAndMovesNothing)
{
    Columns rows;
    Rows::mouse(rows.area, QEvent::MouseMove, QPoint(300, 12));
    ASSERT_EQ(rows.area->cursor().shape(), Qt::OpenHandCursor);
    // The press comes 20 px away without a move before it.
    Rows::mouse(rows.area, QEvent::MouseButtonPress, QPoint(320, 12));
    Rows::mouse(rows.area, QEvent::MouseMove, QPoint(500, 12));
    Rows::mouse(rows.area, QEvent::MouseButtonRelease, QPoint(500, 12));
    EXPECT_EQ(rows.x2->time, 2000);
    EXPECT_EQ(rows.y2->time, 2020);
    EXPECT_FALSE(rows.summary->isMovingPoints());
    EXPECT_TRUE(rows.view->band().isNull() || rows.view->band() == QRect()) << "no band either";
}

TEST(EffectArrayPane, DeleteOverAMarkerResetsTheCursorAndDeletesTheSelection)
{
    Columns rows;
    Rows::drag(rows.area, QPoint(300, 12), QPoint(300, 12));
    Rows::key(rows.summary, Qt::Key_Delete);
    EXPECT_EQ(rows.area->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(rows.line(0, 0).pointCount(), 3) << "the point at 5 s is left";
    EXPECT_EQ(rows.line(0, 1).pointCount(), 2);
}

} // namespace EffectArrayPaneTest
