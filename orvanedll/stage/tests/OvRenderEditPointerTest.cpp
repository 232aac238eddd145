// Editing in the canvas editor with the pointer and the keys, on the real
// player core: clicks, Ctrl+clicks and the rubber band select; drags move
// and snap beside neighbours, stay inside the workspace, undo in one step
// per gesture and commit the new areas of program media as one command;
// handles resize (never below the minimum side) and turn; locked media
// refuse to move with a tip; nudges move and commit at once.
#include "CanvasEditorFixture.h"

#include "stage/OvRectCollisionDetector.h"
#include "stage/OvRenderRectManager.h"
#include "stage/RenderEditMultiResize.h"
#include "stage/RenderEditResize.h"
#include "stage/RenderEditRotate.h"

#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "widgets/OvPictureButtonFrame.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QUndoStack>

namespace {

using OvPointRectGeometry::rectAt;
using StageTest::samePointRect;

struct CanvasEditingTest : ::testing::Test, StageTest::CanvasEditorFixture
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
        ASSERT_TRUE(build(stageId()));
        editor->setStage(stage.get());
        showWithRenderArea(1280, 720);
        editor->setZoomFactor(1.0f);   // one canvas unit per pixel, origin at the render area's corner
        editor->setScrollPosition(0, 0);
    }
    void TearDown() override { tearDown(); }
    virtual QString stageId() const { return OvStageItem::preeditGuid; }

    void send(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, editor->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(editor.get(), &event);
    }
    void press(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void moveTo(const QPoint &at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // A press, moves in the steps given, and a release at the last point.
    void drag(const QPoint &from, std::initializer_list<QPoint> steps)
    {
        press(from);
        QPoint last = from;
        for (const QPoint &step : steps)
            moveTo(last = step);
        release(last);
    }
    void click(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(at, modifiers);
        release(at, modifiers);
    }
    QRectF area(OvRenderRectBase *rect) const { return OvPointRectGeometry::pointRectToQRectF(rect->dstRect()); }

    StageTest::RecordingChangeBuilder commits;
};

TEST_F(CanvasEditingTest, ADragSnapsBesideANeighbourCommitsOnceAndUndoesInOneStep)
{
    QUndoStack undo;
    editor->setUndoStack(&undo);
    OvRenderRectBase *moved = addPicture(QRectF(100, 100, 200, 200), Qt::red);
    OvRenderRectBase *still = addPicture(QRectF(400, 100, 200, 200), Qt::green);
    ASSERT_TRUE(moved && still);

    press(QPoint(150, 150));
    moveTo(QPoint(190, 152));
    moveTo(QPoint(220, 155));
    moveTo(QPoint(243, 152));   // the right edge 7 short of the neighbour's left
    // Mid-drag the rectangle stands against the neighbour and an indicator shows it.
    EXPECT_EQ(area(moved), QRectF(200, 100, 200, 200));
    EXPECT_TRUE(editor->isSnapped());
    EXPECT_TRUE(editor->indicator(0)->isVisible());
    EXPECT_TRUE(commits.runs.isEmpty());
    release(QPoint(243, 152));

    EXPECT_FALSE(editor->indicator(0)->isVisible());
    EXPECT_FALSE(editor->isSnapped());
    ASSERT_EQ(commits.runs.size(), 1);
    ASSERT_EQ(commits.runs.first().size(), 1);
    const OvRenderEditChangeItem &entry = commits.runs.first().first();
    EXPECT_EQ(entry.fileGuid, files.front()->guid());
    EXPECT_TRUE(samePointRect(entry.area, rectAt(200, 100, 200, 200)));
    EXPECT_EQ(entry.angle, 0.0f);
    EXPECT_EQ(undo.count(), 1);
    undo.undo();
    EXPECT_EQ(area(moved), QRectF(100, 100, 200, 200));
    undo.redo();
    EXPECT_EQ(area(moved), QRectF(200, 100, 200, 200));
}

TEST_F(CanvasEditingTest, EachGestureIsOneUndoStep)
{
    QUndoStack undo;
    editor->setUndoStack(&undo);
    OvRenderRectBase *rect = addPicture(QRectF(1000, 1000, 100, 100), Qt::red);
    ASSERT_NE(rect, nullptr);
    drag(QPoint(1050, 1050), {QPoint(1000, 1050), QPoint(950, 1060), QPoint(900, 1080)});
    EXPECT_EQ(area(rect), QRectF(850, 1030, 100, 100));
    drag(QPoint(900, 1080), {QPoint(900, 1000), QPoint(910, 900)});
    EXPECT_EQ(area(rect), QRectF(860, 850, 100, 100));
    ASSERT_EQ(undo.count(), 2);
    undo.undo();
    EXPECT_EQ(area(rect), QRectF(850, 1030, 100, 100));
    undo.undo();
    EXPECT_EQ(area(rect), QRectF(1000, 1000, 100, 100));
    EXPECT_EQ(commits.runs.size(), 2);
}

TEST_F(CanvasEditingTest, AShortDragMovesAndCommitsNothing)
{
    OvRenderRectBase *rect = addPicture(QRectF(100, 100, 200, 200), Qt::red);
    ASSERT_NE(rect, nullptr);
    drag(QPoint(150, 150), {QPoint(152, 151), QPoint(151, 152)});
    EXPECT_EQ(area(rect), QRectF(100, 100, 200, 200));
    EXPECT_EQ(commits.built, 0);
    EXPECT_TRUE(editor->isRectSelected(rect));
    EXPECT_EQ(editor->currentRect(), rect);
}

TEST_F(CanvasEditingTest, ClicksAndCtrlClicksSelect)
{
    QList<OvRenderRectBase *> rects;
    for (int i = 0; i < 3; ++i)
        rects << addPicture(QRectF(100 + 300 * i, 100, 200, 200), Qt::blue);
    ASSERT_FALSE(rects.contains(nullptr));
    editor->selectAll();
    EXPECT_EQ(editor->findSelectedRects({}).size(), 3);
    click(QPoint(450, 150));   // on the second of three selected
    EXPECT_EQ(editor->findSelectedRects({}), QList<OvRenderRectBase *>{rects.at(1)});
    EXPECT_EQ(editor->currentRect(), rects.at(1));
    click(QPoint(750, 150), Qt::ControlModifier);   // adds the third
    EXPECT_EQ(editor->findSelectedRects({}), (QList<OvRenderRectBase *>{rects.at(1), rects.at(2)}));
    click(QPoint(450, 150), Qt::ControlModifier);   // takes the second away
    EXPECT_EQ(editor->findSelectedRects({}), QList<OvRenderRectBase *>{rects.at(2)});
    click(QPoint(1200, 600));   // empty space
    EXPECT_TRUE(editor->findSelectedRects({}).isEmpty());
    EXPECT_EQ(editor->currentRect(), nullptr);
}

TEST_F(CanvasEditingTest, TheRubberBandSelectsWhatItOverlapsByMoreThanAnEdge)
{
    OvRenderRectBase *inside = addPicture(QRectF(250, 150, 100, 100), Qt::red);    // overlaps 50 x 50
    OvRenderRectBase *touching = addPicture(QRectF(300, 50, 100, 50), Qt::green);  // shares a corner line only
    ASSERT_TRUE(inside && touching);
    press(QPoint(100, 100));
    moveTo(QPoint(200, 150));
    moveTo(QPoint(300, 200));
    EXPECT_TRUE(editor->multiSelectFrame()->isVisible());
    EXPECT_TRUE(editor->isRectSelected(inside));
    EXPECT_FALSE(editor->isRectSelected(touching));
    release(QPoint(300, 200));
    EXPECT_FALSE(editor->multiSelectFrame()->isVisible());
    EXPECT_EQ(editor->currentRect(), inside);
}

TEST_F(CanvasEditingTest, SeveralSelectedMoveTogetherAndStayInsideTheWorkspace)
{
    QUndoStack undo;
    editor->setUndoStack(&undo);
    OvRenderRectBase *a = addPicture(QRectF(100, 100, 100, 100), Qt::red);
    OvRenderRectBase *b = addPicture(QRectF(300, 150, 100, 100), Qt::green);
    ASSERT_TRUE(a && b);
    editor->setRectSelected(a, true, false);
    editor->setRectSelected(b, true, false);
    drag(QPoint(150, 150), {QPoint(120, 150), QPoint(0, 140)});   // 150 left would leave the workspace
    EXPECT_EQ(area(a), QRectF(0, 90, 100, 100));
    EXPECT_EQ(area(b), QRectF(200, 140, 100, 100));
    EXPECT_EQ(undo.count(), 1);
    ASSERT_EQ(commits.runs.size(), 1);
    EXPECT_EQ(commits.runs.first().size(), 2);
}

TEST_F(CanvasEditingTest, MovesStayInsideTheWorkspaceUnlessUnbounded)
{
    OvRenderRectBase *rect = addPicture(QRectF(0, 300, 100, 100), Qt::red);
    ASSERT_NE(rect, nullptr);
    drag(QPoint(50, 350), {QPoint(20, 350), QPoint(10, 360)});
    EXPECT_EQ(area(rect), QRectF(0, 310, 100, 100));
    editor->setUnboundedMove(true);
    drag(QPoint(50, 360), {QPoint(20, 360), QPoint(10, 360)});
    EXPECT_EQ(area(rect), QRectF(-40, 310, 100, 100));
}

TEST_F(CanvasEditingTest, ARectangleSpanningTheWorkspaceMovesOnlyAcrossIt)
{
    OvRenderRectBase *rect = addPicture(QRectF(0, 300, 200, 100), Qt::red);
    ASSERT_NE(rect, nullptr);
    editor->setWorkspaceSize(150, 27904);   // narrower than the rectangle
    drag(QPoint(50, 350), {QPoint(80, 350), QPoint(100, 380)});
    EXPECT_EQ(area(rect), QRectF(0, 330, 200, 100));
}

TEST_F(CanvasEditingTest, LockedMediaRefuseToMoveWithATip)
{
    OvRenderRectBase *rect = addPicture(QRectF(100, 100, 200, 200), Qt::red);
    ASSERT_NE(rect, nullptr);
    rect->setLocked(true, false);
    OvDialogAutoAnswer answers;
    QStringList shown;
    answers.run([&](QWidget *dialog) {
        shown << dialog->windowTitle();
        for (QLabel *label : dialog->findChildren<QLabel *>())
            shown << label->text();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    drag(QPoint(150, 150), {QPoint(170, 150), QPoint(200, 160), QPoint(230, 170)});
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(shown.contains(QStringLiteral("媒体处于锁定状态无法移动，请解锁后重试!"))) << qPrintable(shown.join('|'));
    EXPECT_TRUE(shown.join('|').contains(QStringLiteral("提示"))) << qPrintable(shown.join('|'));
    EXPECT_EQ(area(rect), QRectF(100, 100, 200, 200));
    EXPECT_EQ(commits.built, 0);
    // A nudge moves it all the same.
    editor->nudgeSelection(1, 0);
    EXPECT_EQ(area(rect), QRectF(101, 100, 200, 200));
}

TEST_F(CanvasEditingTest, ResizingKeepsTheMinimumSide)
{
    QUndoStack undo;
    editor->setUndoStack(&undo);
    const int noSnapping = OvRenderEditWidget::AllEditFlags & ~OvRenderEditWidget::Snaps;
    OvRenderRectBase *rect = addPicture(QRectF(100, 100, 100, 100), Qt::red, noSnapping);
    ASSERT_NE(rect, nullptr);
    click(QPoint(150, 150));
    ASSERT_EQ(editor->currentRect(), rect);
    press(QPoint(100, 100));   // the top-left handle
    ASSERT_EQ(editor->handle(), OvRenderEditWidget::TopLeftHandle);
    moveTo(QPoint(185, 185));   // 15 from the bottom-right corner: refused
    EXPECT_EQ(area(rect), QRectF(100, 100, 100, 100));
    moveTo(QPoint(184, 184));   // 16: taken
    EXPECT_EQ(area(rect), QRectF(184, 184, 16, 16));
    release(QPoint(184, 184));
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(commits.runs.size(), 1);
}

TEST_F(CanvasEditingTest, TheRotationHandleTurnsTowardsThePointer)
{
    OvRenderRectBase *rect = addPicture(QRectF(400, 300, 200, 100), Qt::red);
    ASSERT_NE(rect, nullptr);
    click(QPoint(500, 350));
    press(QPoint(500, 300));   // 50 above the centre
    ASSERT_EQ(editor->handle(), OvRenderEditWidget::RotateHandle);
    moveTo(QPoint(500, 500));   // straight below
    EXPECT_EQ(rect->angle(), 180.0f);
    moveTo(QPoint(300, 350));   // straight left
    EXPECT_EQ(rect->angle(), 270.0f);
    moveTo(QPoint(600, 250));   // up and right: 45
    EXPECT_EQ(rect->angle(), 45.0f);
    release(QPoint(600, 250));
    ASSERT_EQ(commits.runs.size(), 1);
    EXPECT_EQ(commits.runs.first().first().angle, 45.0f);
}

TEST_F(CanvasEditingTest, NudgesMoveTheSelectionAndCommitAtOnce)
{
    OvRenderRectBase *a = addPicture(QRectF(100, 100, 100, 100), Qt::red);
    OvRenderRectBase *b = addPicture(QRectF(OvRenderEditWidget::defaultWorkspaceWidth - 100, 300, 100, 100), Qt::green);
    ASSERT_TRUE(a && b);
    editor->setRectSelected(a, true, false);
    editor->setRectSelected(b, true, false);
    editor->activateWindow();
    editor->setFocus();
    (void)QTest::qWaitForWindowActive(editor.get(), 2000);
    QTest::keyClick(editor.get(), Qt::Key_Right, Qt::ControlModifier);
    if (commits.runs.isEmpty())   // no active window on this platform: the shortcut's action
        editor->nudgeSelection(1, 0);
    EXPECT_EQ(area(a), QRectF(101, 100, 100, 100));
    EXPECT_EQ(area(b), QRectF(OvRenderEditWidget::defaultWorkspaceWidth - 100, 300, 100, 100));   // at the edge
    ASSERT_EQ(commits.runs.size(), 1);
    ASSERT_EQ(commits.runs.first().size(), 2);
    EXPECT_EQ(commits.runs.first().at(0).fileGuid, files.at(0)->guid());
    EXPECT_TRUE(samePointRect(commits.runs.first().at(0).area, rectAt(101, 100, 100, 100)));
    editor->nudgeSelection(0, -10);   // Shift+Up
    EXPECT_EQ(area(a), QRectF(101, 90, 100, 100));
    EXPECT_EQ(commits.runs.size(), 2);
}

TEST_F(CanvasEditingTest, EveryDragStepTellsWhichMediaMoved)
{
    OvRenderRectBase *rect = addPicture(QRectF(100, 100, 200, 200), Qt::red);
    ASSERT_NE(rect, nullptr);
    OvBusRecorder moved({OvRenderEditWidget::MsgMediaMoved});
    drag(QPoint(150, 150), {QPoint(151, 150), QPoint(170, 150), QPoint(190, 150), QPoint(200, 160)});
    EXPECT_EQ(moved.ids.size(), 3);   // the three steps past the threshold
}

TEST_F(CanvasEditingTest, LosingFocusMidDragCommits)
{
    OvRenderRectBase *rect = addPicture(QRectF(100, 100, 200, 200), Qt::red);
    ASSERT_NE(rect, nullptr);
    press(QPoint(150, 150));
    moveTo(QPoint(200, 150));
    QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(editor.get(), &lost);
    ASSERT_EQ(commits.runs.size(), 1);
    EXPECT_TRUE(samePointRect(commits.runs.first().first().area, rectAt(150, 100, 200, 200)));
    release(QPoint(200, 150));
    EXPECT_EQ(commits.runs.size(), 1);   // nothing moved after the commit
}

TEST_F(CanvasEditingTest, PanModeDragsTheViewInsteadOfRectangles)
{
    OvRenderRectBase *rect = addPicture(QRectF(100, 100, 200, 200), Qt::red);
    ASSERT_NE(rect, nullptr);
    editor->setScrollPosition(1000, 1000);
    editor->setPanMode(true);
    EXPECT_EQ(editor->renderArea()->cursor().shape(), Qt::OpenHandCursor);
    press(QPoint(150, 150));
    EXPECT_EQ(editor->renderArea()->cursor().shape(), Qt::ClosedHandCursor);
    moveTo(QPoint(152, 150));   // within the threshold
    moveTo(QPoint(100, 120));
    release(QPoint(100, 120));
    EXPECT_EQ(editor->viewOrigin(), QPoint(1050, 1030));
    EXPECT_EQ(area(rect), QRectF(100, 100, 200, 200));
    EXPECT_EQ(editor->renderArea()->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(commits.built, 0);
}

TEST_F(CanvasEditingTest, ResizingByAnEdgeSnapsItToTheNeighbour)
{
    OvRenderRectBase *rect = addPicture(QRectF(100, 100, 200, 200), Qt::red);
    OvRenderRectBase *other = addPicture(QRectF(400, 500, 200, 200), Qt::green);
    ASSERT_TRUE(rect && other);
    click(QPoint(150, 150));
    press(QPoint(300, 200));   // the right edge's handle
    ASSERT_EQ(editor->handle(), OvRenderEditWidget::RightEdgeHandle);
    moveTo(QPoint(350, 200));
    EXPECT_EQ(area(rect), QRectF(100, 100, 250, 200));
    moveTo(QPoint(394, 200));   // 6 short of the other's left edge
    EXPECT_EQ(area(rect), QRectF(100, 100, 300, 200));
    EXPECT_TRUE(editor->isSnapped());
    release(QPoint(394, 200));
    EXPECT_FALSE(editor->isSnapped());
    EXPECT_TRUE(samePointRect(commits.runs.value(0).value(0).area, rectAt(100, 100, 300, 200)));
}

TEST_F(CanvasEditingTest, DoubleAndRightClicks)
{
    OvRenderRectBase *a = addPicture(QRectF(100, 100, 200, 200), Qt::red);
    OvRenderRectBase *b = addPicture(QRectF(400, 100, 200, 200), Qt::green);
    ASSERT_TRUE(a && b);
    QList<OvRenderRectBase *> doubled;
    QObject::connect(editor.get(), &OvRenderEditWidget::rectDoubleClicked,
                     [&](OvRenderRectBase *rect) { doubled << rect; });
    send(QEvent::MouseButtonDblClick, QPoint(450, 150), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(doubled, QList<OvRenderRectBase *>{b});
    editor->setRectSelected(a, true, false);
    send(QEvent::MouseButtonPress, QPoint(450, 150), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, QPoint(450, 150), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(editor->findSelectedRects({}), QList<OvRenderRectBase *>{b});
    EXPECT_EQ(editor->currentRect(), b);
}

TEST_F(CanvasEditingTest, ACanvasInsertedIntoTheStageIsShownAndTheToolBarHasItsButtons)
{
    const auto views = [&] {
        int count = 0;
        for (OvCanvasItem *canvas : stage->canvasInStage(true))
            for (OvRenderRectBase *rect : canvas->getRenderRectList(nullptr))
                count += rect->info().destination == editor->viewWindow() ? 1 : 0;
        return count;
    };
    const int before = views();
    OvCanvasItem *added = stage->insertCanvas(createGuid(), QStringLiteral("Extra"), 1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(views(), before + 1);
    QStringList tips;
    for (const QString &name : editor->toolColumn()->buttonNames())
        tips << editor->toolColumn()->buttonToolTip(name);
    EXPECT_TRUE(tips.contains(QStringLiteral("回到画布原点[Ctrl+R]")));
    EXPECT_TRUE(tips.contains(QStringLiteral("画布比例放大[Ctrl++]")));
    EXPECT_TRUE(tips.contains(QStringLiteral("画布比例缩小[Ctrl+-]")));
    for (const char *name : {"huiyuandian", "fangda", "suoxiao"}) {
        const QImage strip(QStringLiteral(":/canvas/Resources/canvas/btn_%1_dis_nor_hot_press.png").arg(QLatin1String(name)));
        EXPECT_EQ(strip.size(), QSize(4 * 28, 28)) << name;
    }
    stage->removeCanvas(added);
}

// The tool column paints its buttons and clicks them as push buttons: a
// press and release over a tool runs it, one dragged off runs nothing.
TEST_F(CanvasEditingTest, TheToolColumnsPaintedButtonsRunTheirToolsOnAClick)
{
    OvUILIB::OvPictureButtonFrame *column = editor->toolColumn();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->buttonNames(), (QStringList{"btnBackToOrigin", "btnScaleAdd", "btnScaleSub"}));
    const auto centre = [column](const char *name) { return column->buttonRect(QLatin1String(name)).center(); };
    const int zoom = editor->zoomIndex();
    QTest::mouseClick(column, Qt::LeftButton, Qt::NoModifier, centre("btnScaleSub"));
    EXPECT_EQ(editor->zoomIndex(), zoom + 1);
    QTest::mouseClick(column, Qt::LeftButton, Qt::NoModifier, centre("btnScaleAdd"));
    EXPECT_EQ(editor->zoomIndex(), zoom);
    QTest::mousePress(column, Qt::LeftButton, Qt::NoModifier, centre("btnScaleAdd"));
    QTest::mouseRelease(column, Qt::LeftButton, Qt::NoModifier, centre("btnScaleSub"));
    EXPECT_EQ(editor->zoomIndex(), zoom) << "a press dragged off its tool";
    editor->setScrollPosition(300, 200);
    ASSERT_NE(editor->horizontalScrollBar()->value(), 0);
    QTest::mouseClick(column, Qt::LeftButton, Qt::NoModifier, centre("btnBackToOrigin"));
    EXPECT_EQ(editor->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(editor->verticalScrollBar()->value(), 0);
}

struct W6CanvasEditingTest : CanvasEditingTest
{
    QString stageId() const override { return OvStageItem::w6RealGuid; }
};

TEST_F(W6CanvasEditingTest, APressOnAW6StageIsTrackedForTheApplication)
{
    OvConfiger *settings = OvConfiger::instance();
    press(QPoint(500, 500));
    EXPECT_TRUE(settings->getConfigBool(QStringLiteral("RT_MousePressInW6Canvas")));
    release(QPoint(500, 500));
    EXPECT_FALSE(settings->getConfigBool(QStringLiteral("RT_MousePressInW6Canvas")));
}

// ---------------------------------------------------------------- undo commands

TEST_F(CanvasEditingTest, UndoCommandsForgetRemovedRectanglesAndMergeOnlyLikeSteps)
{
    OvRenderRectOwner owner;
    const auto made = [&owner](const PointRect &area) {
        st_RenderRectInfo info;
        info.owner = &owner;
        info.dstRect = area;
        return OvRenderRectManager::instance()->addRenderRect(info);
    };
    OvRenderRectBase *r1 = made(rectAt(100, 100, 100, 100));
    OvRenderRectBase *r2 = made(rectAt(300, 100, 100, 100));
    const QUuid gesture = QUuid::createUuid();
    QUndoStack undo;
    // A null rectangle leaves nothing on the stack.
    undo.push(new _RenderEditUndo_::Resize(gesture, nullptr, rectAt(0, 0, 1, 1)));
    EXPECT_EQ(undo.count(), 0);
    // The same rectangles in another order do not merge; in the same order they do.
    _RenderEditUndo_::MultiResize::Areas areas{{r1, rectAt(110, 100, 100, 100)}, {r2, rectAt(310, 100, 100, 100)}};
    undo.push(new _RenderEditUndo_::MultiResize(gesture, {r1, r2}, areas));
    undo.push(new _RenderEditUndo_::MultiResize(gesture, {r2, r1}, areas));
    EXPECT_EQ(undo.count(), 2);
    undo.push(new _RenderEditUndo_::MultiResize(gesture, {r2, r1}, areas));
    EXPECT_EQ(undo.count(), 2);
    // Turns keep whole degrees and merge within the gesture.
    undo.push(new _RenderEditUndo_::Rotate(gesture, r1, 359.7f));
    EXPECT_EQ(r1->angle(), 359.0f);
    undo.push(new _RenderEditUndo_::Rotate(gesture, r1, 0.8f));
    EXPECT_EQ(r1->angle(), 0.0f);
    EXPECT_EQ(undo.count(), 3);
    // A resize whose rectangle goes does nothing at the next undo, and the stack drops it.
    undo.push(new _RenderEditUndo_::Resize(QUuid::createUuid(), r2, rectAt(500, 500, 100, 100)));
    ASSERT_EQ(undo.count(), 4);
    OvRenderRectManager::instance()->removeRenderRect(r2);
    undo.undo();
    EXPECT_EQ(undo.count(), 3);
    undo.undo();   // the turn
    undo.undo();   // the multi-step, now over r1 alone
    EXPECT_TRUE(samePointRect(r1->dstRect(), rectAt(110, 100, 100, 100)));
    undo.undo();
    EXPECT_TRUE(samePointRect(r1->dstRect(), rectAt(100, 100, 100, 100)));
    OvRenderRectManager::instance()->removeRenderRect(r1);
}

} // namespace

// The editor's nudge and select-all shortcuts answer the keys their names
// say.
TEST_F(CanvasEditingTest, TheShortcutsAnswerTheKeysTheirNamesSay)
{
    QList<QKeySequence> keys;
    for (QShortcut *shortcut : editor->findChildren<QShortcut *>())
        keys << shortcut->key();
    for (const char *name : {"Ctrl+Up", "Ctrl+Down", "Ctrl+Left", "Ctrl+Right", "Shift+Up", "Shift+Down", "Shift+Left",
                             "Shift+Right", "Ctrl+A"})
        EXPECT_EQ(keys.count(QKeySequence(QLatin1String(name))), 1) << name;
}
