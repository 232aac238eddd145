// The curve row of a key-frame line: what the pointer is over, inserting
// and dragging points with the mouse, the bounds a drag keeps, snapping,
// the context menu and a flat display range.
#include "EffectViewTestRows.h"

#include "timeline/OvEffectCurveGeometry.h"
#include "timeline/OvEffectPointSetDlg.h"

#include <QMenu>
#include <QTimeEdit>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>

namespace EffectPaneTest {

using EffectViewTest::Rows;

using Keyed = EffectViewTest::KeyedTransparency;

TEST(EffectPane, OneLineRowsAre51PixelsAndFoldTo26)
{
    Keyed rows;
    ASSERT_TRUE(rows.p);
    EXPECT_EQ(rows.p->height(), 50) << "51 with the line below it";
    EXPECT_TRUE(rows.p->form().extend->isChecked());
    rows.p->form().extend->click();
    Rows::settle();
    EXPECT_EQ(rows.p->entry()->sizeHint().height(), OvEffectPane::foldedHeight);
    EXPECT_FALSE(rows.p->form().extend->isChecked()) << "a row of 25 px shows the fold";
}

struct HitCase
{
    QPoint at;
    int kind;
    int pointTime; // the hit point, or the start of the hit segment
};

TEST(EffectPane, APointIsHitWithinEightPixelsAndASegmentWithinFiveInsideItsEnds)
{
    Keyed rows;
    ASSERT_EQ(rows.area->height(), 50);
    const OvEffectCurveGeometry g = rows.p->geometry();
    ASSERT_EQ(g.posOf(*rows.a), QPointF(200, 45));
    ASSERT_EQ(g.posOf(*rows.b), QPointF(400, 5));
    const HitCase cases[] = {
        {{204, 41}, OvEffectLine::OnPoint, 1000},      // Manhattan 8
        {{205, 41}, OvEffectLine::OnSegment, 1000},    // 9 away from the point, on the segment
        {{300, 25}, OvEffectLine::OnSegment, 1000},    // the middle of the slope
        {{300, 29}, OvEffectLine::OnSegment, 1000},    // 4 px below it (3.6 from the line)
        {{300, 33}, OvEffectLine::OnNothing, 0},       // 7 px below it
        {{500, 5}, OvEffectLine::OnSegment, 3000},     // the flat end after the last point
    };
    for (const HitCase &c : cases) {
        const OvEffectLine::Hit hit = rows.line(6).hitTest(g, QPointF(c.at));
        EXPECT_EQ(hit.kind, c.kind) << c.at.x() << "," << c.at.y();
        if (c.kind != OvEffectLine::OnNothing && hit.kind == c.kind)
            EXPECT_EQ(hit.point->time, c.pointTime) << c.at.x() << "," << c.at.y();
    }
}

TEST(EffectPane, APressOnASegmentsLineButPastItsEndIsNoHit)
{
    Rows rows;
    rows.switchOn(6);
    // A steep segment from (200, 45) to (210, 5), then flat to (400, 5).
    rows.key(6, 0, 1000, 0);
    rows.key(6, 0, 1100, 100);
    rows.key(6, 0, 3000, 100);
    const OvEffectCurveGeometry g = rows.pane(6)->geometry();
    EXPECT_EQ(rows.line(6).hitTest(g, QPointF(213, -6)).kind, OvEffectLine::OnNothing)
        << "on the steep segment's line, beyond its upper end";
    EXPECT_EQ(rows.line(6).hitTest(g, QPointF(205, 25)).kind, OvEffectLine::OnSegment);
}

TEST(EffectPane, OfTwoPointsWithinReachTheEarlierWins)
{
    Keyed rows;
    const OvEffectLine::Position close = rows.key(6, 0, 1040, 0);
    const OvEffectLine::Hit hit = rows.line(6).hitTest(rows.p->geometry(), QPointF(202, 45));
    ASSERT_EQ(hit.kind, OvEffectLine::OnPoint);
    EXPECT_EQ(hit.point, rows.a);
    EXPECT_NE(hit.point, close);
}

TEST(EffectPane, APressOnTheCurveInsertsAPointAndDragsItInTimeAndValue)
{
    Keyed rows;
    // From the middle of the slope (2 s, 50) to 2.5 s and value 75.
    Rows::drag(rows.area, QPoint(300, 25), QPoint(350, 15));
    const QVector<OvEffectPoint> points = rows.line(6).points();
    ASSERT_EQ(points.size(), 5);
    EXPECT_EQ(points.at(2).time, 2500);
    EXPECT_NEAR(points.at(2).value, 75, 0.01);
    EXPECT_EQ(rows.ruler()->pointTime(), 1000 + 2500) << "the pointer follows the dragged point";
    EXPECT_EQ(rows.view->snapTime(), OvTimeEffectView::hiddenSnapTime);
}

TEST(EffectPane, ADoubleClickOnTheCurveInsertsAPointAndOpensItsDialog)
{
    Keyed rows;
    int dialogTime = -1;
    EffectViewTest::onNextDialog<OvEffectPointSetDlg>(
        [&dialogTime](OvEffectPointSetDlg *body, OvFrameDialog *) { dialogTime = QTime(0, 0).msecsTo(body->timeEdit()->time()); },
        OvFrameDialog::Ok);
    // A press and release insert the point; the double click that follows
    // lands on it and opens its dialog once the gesture is over.
    Rows::mouse(rows.area, QEvent::MouseMove, QPoint(300, 25));
    Rows::mouse(rows.area, QEvent::MouseButtonPress, QPoint(300, 25));
    Rows::mouse(rows.area, QEvent::MouseButtonRelease, QPoint(300, 25));
    Rows::mouse(rows.area, QEvent::MouseButtonDblClick, QPoint(300, 25));
    Rows::mouse(rows.area, QEvent::MouseButtonRelease, QPoint(300, 25));
    for (int i = 0; i < 20 && dialogTime < 0; ++i)
        QTest::qWait(20);
    EXPECT_EQ(dialogTime, 2000);
    EXPECT_EQ(rows.line(6).pointCount(), 5) << "one point inserted";
}

TEST(EffectPane, ADragStopsAtTheHardBoundsAndAtAnUnselectedNeighbour)
{
    Keyed rows;
    // The first point, dragged far up and past the second one's time.
    Rows::drag(rows.area, QPoint(200, 45), QPoint(600, -200));
    const QVector<OvEffectPoint> points = rows.line(6).points();
    EXPECT_EQ(points.at(1).value, 100) << "transparency stops at 100";
    EXPECT_EQ(points.at(1).time, 3000) << "it stops at its neighbour's time";
    EXPECT_EQ(points.at(2).time, 3000);
}

TEST(EffectPane, WithSelectedPointsOnTwoRowsADragMovesOnlyInTime)
{
    Rows rows;
    rows.switchOn(6);
    rows.switchOn(3);
    const OvEffectLine::Position trans = rows.key(6, 0, 1000, 20);
    const OvEffectLine::Position volume = rows.key(3, 0, 1000, 30);
    rows.key(6, 0, 5000, 20);
    rows.key(3, 0, 5000, 30);
    OvEffectPane *transPane = rows.pane(6);
    rows.view->clearSelection();
    transPane->line()->addToSelection(trans);
    rows.view->addToSelection(transPane);
    rows.pane(3)->line()->addToSelection(volume);
    rows.view->addToSelection(rows.pane(3));
    const QPoint at = transPane->pointPos(trans).toPoint();
    Rows::drag(transPane->timeArea(), at, at + QPoint(100, -30));
    EXPECT_EQ(trans->time, 2000);
    EXPECT_EQ(volume->time, 2000) << "the other row's point comes along";
    EXPECT_EQ(trans->value, 20) << "two rows: no change in value";
    EXPECT_EQ(volume->value, 30);
}

struct SnapCase
{
    int pixelsAway;
    bool snaps;
};

TEST(EffectPane, ADraggedTimeSnapsToAPointThreePixelsAwayAndNotFive)
{
    for (const SnapCase c : {SnapCase{3, true}, SnapCase{4, true}, SnapCase{5, false}}) {
        Keyed rows;
        const int target = rows.fileStart() + 3000; // the unselected second point
        const int asked = target - c.pixelsAway * 10;
        const int got = rows.view->snapToPoints(asked);
        EXPECT_EQ(got, c.snaps ? target : asked) << c.pixelsAway;
        EXPECT_EQ(rows.view->snapTime(), c.snaps ? target : OvTimeEffectView::hiddenSnapTime) << c.pixelsAway;
    }
    Keyed rows;
    EXPECT_EQ(rows.view->snapToPoints(rows.fileStart() + 10000 + 20), rows.fileStart() + 10000) << "the file's end";
}

TEST(EffectPane, AFlatRangeDrawsTheCurveAtMidHeight)
{
    OvEffectCurveGeometry g;
    g.height = 50;
    g.lo = 40;
    g.hi = 40;
    EXPECT_DOUBLE_EQ(g.yOf(40), 25);
    EXPECT_DOUBLE_EQ(g.valueAtY(25), 40);
    g.hi = 140;
    EXPECT_DOUBLE_EQ(g.yOf(140), 5);
    EXPECT_DOUBLE_EQ(g.yOf(40), 45);
}

TEST(EffectPane, ARightClickOnAPointSelectsItAndItsMenuDeletesIt)
{
    Keyed rows;
    const QPoint at = rows.p->pointPos(rows.b).toPoint();
    QStringList shown;
    EffectViewTest::actInNextPopup([&shown](QMenu *menu) {
        for (QAction *action : menu->actions())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("删除"))
                action->trigger();
        }
    });
    Rows::mouse(rows.area, QEvent::MouseMove, at);
    Rows::mouse(rows.area, QEvent::MouseButtonPress, at, Qt::RightButton);
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at, rows.area->mapToGlobal(at));
    QApplication::sendEvent(rows.area, &menuAsked);
    Rows::mouse(rows.area, QEvent::MouseButtonRelease, at, Qt::RightButton);
    for (int i = 0; i < 20 && shown.isEmpty(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("编辑"), QStringLiteral("删除"), QStringLiteral("-"),
                                  QStringLiteral("复制"), QStringLiteral("剪切")}));
    const QVector<OvEffectPoint> points = rows.line(6).points();
    ASSERT_EQ(points.size(), 3) << "the clicked point is gone";
    EXPECT_EQ(points.at(1).time, 1000);
}

TEST(EffectPane, TheValueLabelFollowsThePointerAndTheLine)
{
    Keyed rows;
    rows.ruler()->setPointTime(rows.fileStart() + 2000);
    EXPECT_EQ(rows.p->form().value->text(), QStringLiteral("50%"));
    rows.line(6).setPointTimeValue(rows.b, 3000, 60);
    EXPECT_EQ(rows.p->form().value->text(), QStringLiteral("30%"));
}

} // namespace EffectPaneTest
