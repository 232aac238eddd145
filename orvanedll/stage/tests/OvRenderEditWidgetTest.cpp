// The canvas editor on the real player core: the zoom table and the view
// mapping, fitting the view, the edit set with its permissions and detector
// registration, selection and hit tests, alignment and the run-time key
// state. Pictures generated for the test are placed as program media.
#include "CanvasEditorFixture.h"

#include "stage/OvRectCollisionDetector.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvWindowTargetHandOver.h"

#include "msgbus/OvMsgEngine.h"
#include "programs/OvScreenAreas.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvPictureButtonFrame.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTranslator>
#include <QWheelEvent>

namespace {

using OvPointRectGeometry::rectAt;
using StageTest::samePointRect;

struct CanvasEditorTest : ::testing::Test, StageTest::CanvasEditorFixture
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
        ASSERT_TRUE(build());
    }
    void TearDown() override { tearDown(); }

    void wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at(200, 200);
        QWheelEvent event(at, editor->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.get(), &event);
    }
};

TEST_F(CanvasEditorTest, ZoomFactorsPickTheNearestStep)
{
    const struct { float asked; float taken; } cases[] = {
        {0.6f, 0.63f}, {0.635f, 0.63f}, {0.645f, 0.65f}, {2.0f, 1.0f}, {0.01f, 0.03125f}, {0.5f, 0.5f}};
    for (const auto &c : cases) {
        editor->setZoomFactor(c.asked);
        EXPECT_FLOAT_EQ(editor->zoomFactor(), c.taken) << c.asked;
    }
    EXPECT_EQ(editor->zoomTable().size(), 25);
    // No step beyond either end.
    editor->setZoomFactor(1.0f);
    editor->onBtnScaleAdd();
    EXPECT_EQ(editor->zoomIndex(), 0);
    editor->setZoomFactor(0.01f);
    editor->onBtnScaleSub();
    EXPECT_EQ(editor->zoomIndex(), 24);
}

TEST_F(CanvasEditorTest, TheWheelZoomsOneStepWithCtrlAndScrollsOtherwise)
{
    showWithRenderArea(960, 540);
    editor->setZoomFactor(0.5f);
    const int step = editor->zoomIndex();
    wheel(-240, Qt::ControlModifier);   // three notches out: one step
    EXPECT_EQ(editor->zoomIndex(), step + 1);
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(editor->zoomIndex(), step);
    editor->setScrollPosition(1000, 1000);
    wheel(-120, Qt::ShiftModifier);   // 15 steps: 150 units to the right
    EXPECT_EQ(editor->horizontalScrollBar()->value(), 1150);
    EXPECT_EQ(editor->verticalScrollBar()->value(), 1000);
    wheel(-120, Qt::ShiftModifier | Qt::ControlModifier);   // neither exactly: vertical
    EXPECT_EQ(editor->horizontalScrollBar()->value(), 1150);
    EXPECT_EQ(editor->verticalScrollBar()->value(), 1150);
    EXPECT_EQ(editor->zoomIndex(), step);
}

TEST_F(CanvasEditorTest, MappingFollowsZoomOriginAndPixelRatio)
{
    editor->setStage(stage.get());
    showWithRenderArea(960, 540);
    editor->setZoomFactor(0.5f);
    editor->setScrollPosition(100, 200);
    const PointRect view = editor->mapToView(rectAt(300, 400, 100, 50));
    EXPECT_DOUBLE_EQ(view.pt[0].x, 100);
    EXPECT_DOUBLE_EQ(view.pt[0].y, 100);
    EXPECT_DOUBLE_EQ(view.pt[3].x, 150);
    const PointRect back = editor->mapToCanvas(view);
    EXPECT_TRUE(samePointRect(back, rectAt(300, 400, 100, 50)));
    EXPECT_EQ(editor->widgetToCanvas(QPointF(10, 20)), QPointF(120, 240));
    EXPECT_EQ(editor->mapLength(14), 28);
    // The main window reports a screen ratio of 2.
    OvMsgEngine::instance()->sendMessage(OvRenderEditWidget::MsgScreenPixelRatio, 2, false);
    EXPECT_FLOAT_EQ(editor->pixelRatio(), 2.0f);
    editor->setZoomFactor(0.5f);
    EXPECT_EQ(editor->mapLength(14), 56);
    // A payload of another type is ignored.
    OvMsgEngine::instance()->sendMessage(OvRenderEditWidget::MsgScreenPixelRatio, QStringLiteral("3"), false);
    EXPECT_FLOAT_EQ(editor->pixelRatio(), 2.0f);
}

TEST_F(CanvasEditorTest, FirstShowFitsTheStandardSceneAndRectanglesOutsideTheView)
{
    editor->setStage(stage.get());
    showWithRenderArea(1920, 1080);
    // The first show with no rectangles fits 3840 x 2160 at the origin.
    EXPECT_FLOAT_EQ(editor->zoomFactor(), 0.5f);
    EXPECT_EQ(editor->viewOrigin(), QPoint(0, 0));
    EXPECT_EQ(editor->viewExtent(), QSize(3840, 2160));
    // One rectangle outside the view: the scene moves to it.
    ASSERT_NE(addPicture(QRectF(5000, 5000, 100, 100), Qt::red), nullptr);
    editor->setZoomFactor(1.0f);
    editor->updateSceneRect();
    EXPECT_FLOAT_EQ(editor->zoomFactor(), 0.5f);
    EXPECT_EQ(editor->viewOrigin(), QPoint(5000, 5000));
    // Already inside: nothing changes.
    editor->setZoomFactor(0.45f);
    editor->updateSceneRect();
    EXPECT_FLOAT_EQ(editor->zoomFactor(), 0.45f);
    EXPECT_EQ(editor->viewOrigin(), QPoint(5000, 5000));
    // The canvases are shown through one view rectangle each, into the window.
    int views = 0;
    for (OvCanvasItem *canvas : stage->canvasInStage(true))
        for (OvRenderRectBase *rect : canvas->getRenderRectList(nullptr))
            views += rect->info().destination == editor->viewWindow() ? 1 : 0;
    EXPECT_EQ(views, stage->canvasInStage(true).size());
    EXPECT_EQ(stage->performWindow(), editor->viewWindow());
}

TEST_F(CanvasEditorTest, ABigAreaIsShrunkAboutItsCentreIntoTheView)
{
    editor->setStage(stage.get());
    showWithRenderArea(1920, 1080);
    ASSERT_EQ(editor->viewExtent(), QSize(3840, 2160));
    PointRect area = rectAt(-1000, 100, 7680, 4320);
    editor->fitRectIntoView(area);
    EXPECT_NEAR(area.pt[3].x - area.pt[0].x, 3840, 0.01);
    EXPECT_NEAR(area.pt[3].y - area.pt[0].y, 2160, 0.01);
    EXPECT_NEAR(area.pt[0].x, 0, 0.01);
    EXPECT_NEAR(area.pt[0].y, 0, 0.01);   // moved back up to the view's bottom
}

TEST_F(CanvasEditorTest, TheEditSetKeepsOneEntryAndAppliesFlags)
{
    editor->setStage(stage.get());
    showWithRenderArea(960, 540);
    OvRenderRectBase *rect = addPicture(QRectF(100, 100, 400, 300), Qt::red, 0xFFFB);
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(editor->addEditRect(rect, 2, 0xFFFF));
    EXPECT_EQ(editor->editRects().count(rect), 1);
    EXPECT_EQ(editor->rectCategory(rect), 1);
    EXPECT_EQ(editor->editFlags(rect), 0xFFFF);
    // A border frame; resize handles only with 0xFFFB.
    OvRenderRectFrame *border = rect->subFrame(OvRenderRectBase::Border);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->info().destination, editor->viewWindow());
    editor->applyEditFlags(rect, 0xFFFB);
    editor->setRectSelected(rect, true, false);
    editor->setCurrentRect(rect);
    EXPECT_EQ(border->frameProperty().handleFlags & 3, 1);
    // Snapping registers it with the detector; without, it leaves.
    EXPECT_TRUE(editor->detector()->contains(rect->id()));
    editor->applyEditFlags(rect, OvRenderEditWidget::Selectable);
    EXPECT_FALSE(editor->detector()->contains(rect->id()));
    editor->applyEditFlags(rect, OvRenderEditWidget::Selectable | OvRenderEditWidget::Snaps);
    EXPECT_TRUE(editor->detector()->contains(rect->id()));
    // Queries of a rectangle outside the set answer the defaults.
    EXPECT_EQ(editor->editFlags(nullptr), 0xFFFF);
    EXPECT_FALSE(editor->isRectSelected(nullptr));
    EXPECT_EQ(editor->indexOfEditRect(nullptr), -1);
}

TEST_F(CanvasEditorTest, DetectorFlagsFollowAngleAndVisibility)
{
    editor->setStage(stage.get());
    showWithRenderArea(960, 540);
    OvRenderRectBase *rect = addPicture(QRectF(100, 100, 400, 300), Qt::red);
    ASSERT_NE(rect, nullptr);
    const int id = rect->id();
    const auto settled = [&](int expected) {
        return QTest::qWaitFor([&] { return editor->detector()->flags(id) == expected; }, 5000);
    };
    rect->rotate(90, true);   // posts its geometry change
    EXPECT_TRUE(settled(255));
    rect->rotate(30, true);
    EXPECT_TRUE(settled(1));
    rect->rotate(0, true);
    EXPECT_TRUE(settled(255));
    editor->setRectVisible(rect, false);
    EXPECT_EQ(editor->detector()->flags(id), 0);
}

TEST_F(CanvasEditorTest, SelectionSignalsOnlyRealChanges)
{
    editor->setStage(stage.get());
    OvRenderRectBase *a = addPicture(QRectF(100, 100, 200, 200), Qt::red);
    OvRenderRectBase *b = addPicture(QRectF(400, 100, 200, 200), Qt::green);
    ASSERT_TRUE(a && b);
    QSignalSpy changed(editor.get(), &OvRenderEditWidget::renderRectSelectStateChangedSignal);
    QSignalSpy current(editor.get(), &OvRenderEditWidget::currentRenderRectChanged);
    editor->setRectSelected(a, true, false);
    editor->setRectSelected(a, true, false);
    editor->setRectSelected(a, true, true);   // re-sends the frame state only
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(a->subFrame(OvRenderRectBase::Border)->frameProperty().borderWidth, 3);
    editor->setRectSelected(b, true, false);
    EXPECT_EQ(editor->findSelectedRects({}), (QList<OvRenderRectBase *>{a, b}));
    editor->keepSelection({b});
    EXPECT_EQ(editor->findSelectedRects({}), QList<OvRenderRectBase *>{b});
    // Disabling deselects and enabling selects.
    editor->setRectEditDisabled(b, true);
    EXPECT_FALSE(editor->isRectSelected(b));
    EXPECT_TRUE(editor->isRectEditDisabled(b));
    editor->setRectEditDisabled(b, false);
    EXPECT_TRUE(editor->isRectSelected(b));
    editor->setCurrentRect(a);
    editor->setCurrentRect(a);
    EXPECT_EQ(current.count(), 1);
    // A predicate may ask the editor about the selection again.
    editor->setRectSelected(a, true, false);
    EXPECT_EQ(editor->countSelectedRects([&](OvRenderRectBase *r) { return editor->findSelectedRect({}) != r; }), 1);
}

TEST_F(CanvasEditorTest, HitTestsPreferWindowSpaceAndTopmost)
{
    editor->setStage(stage.get());
    showWithRenderArea(960, 540);
    editor->setZoomFactor(1.0f);
    OvRenderRectBase *lower = addPicture(QRectF(100, 100, 300, 300), Qt::red);
    OvRenderRectBase *upper = addPicture(QRectF(200, 200, 300, 300), Qt::green);
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(editor->rectAt(QPointF(250, 250), {}), upper);
    EXPECT_EQ(editor->rectAt(QPointF(150, 150), {}), lower);
    EXPECT_EQ(editor->rectAt(QPointF(50, 50), {}), nullptr);
    EXPECT_EQ(editor->rectsAt(QPointF(250, 250), {}), (QList<OvRenderRectBase *>{upper, lower}));
    // A window-space rectangle under the canvas ones wins.
    st_RenderRectInfo info;
    info.destination = editor->viewWindow();
    info.coordinateSpace = st_RenderRectInfo::WindowSpace;
    info.dstRect = rectAt(220, 220, 50, 50);
    OvRenderRectBase *windowRect = OvRenderRectManager::instance()->addRenderRect(info);
    ASSERT_TRUE(editor->insertEditRect(windowRect, 4, 0xFFFF, 0));
    ASSERT_TRUE(windowRect->addSubFrame(OvRenderRectBase::Border, OvRenderRectFrame::defaultProperty(),
                                        editor->viewWindow()));
    EXPECT_EQ(editor->rectAt(QPointF(230, 230), {}), windowRect);
    EXPECT_EQ(editor->rectsAt(QPointF(230, 230), {}).first(), windowRect);
    EXPECT_EQ(editor->rectAt(QPointF(230, 230), [&](OvRenderRectBase *r) { return r != windowRect; }), upper);
    // The manager's removal takes it out of the edit set.
    OvRenderRectManager::instance()->removeRenderRect(windowRect);
    EXPECT_EQ(editor->indexOfEditRect(windowRect), -1);
    EXPECT_EQ(editor->rectAt(QPointF(230, 230), {}), upper);
}

// Whether a rectangle is in the edit set agrees with the edit list itself
// through insertions at places, moves in the order, removals and a second
// insertion.
TEST_F(CanvasEditorTest, MembershipFollowsTheEditListThroughInsertMoveAndRemoval)
{
    editor->setStage(stage.get());
    QList<OvRenderRectBase *> made;
    for (int i = 0; i < 40; ++i) {
        st_RenderRectInfo info;
        info.destination = editor->viewWindow();
        info.coordinateSpace = st_RenderRectInfo::WindowSpace;
        info.dstRect = rectAt(10 * i, 0, 8, 8);
        made << OvRenderRectManager::instance()->addRenderRect(info);
        ASSERT_TRUE(editor->insertEditRect(made.last(), 4, 0xFFFF, i % 3 == 0 ? 0 : i));
    }
    const auto agrees = [&](const char *step) {
        const QList<OvRenderRectBase *> list = editor->editRects();
        for (OvRenderRectBase *rect : qAsConst(made)) {
            EXPECT_EQ(editor->isEditRect(rect), list.contains(rect)) << step;
            EXPECT_EQ(editor->indexOfEditRect(rect), list.indexOf(rect)) << step;
        }
    };
    agrees("inserted");
    EXPECT_TRUE(editor->isEditRect(made.at(7)));
    editor->moveRectToTop(made.at(5));
    editor->moveRectToBottom(made.at(30));
    agrees("moved");
    for (int i = 0; i < made.size(); i += 2)
        editor->removeEditRect(made.at(i));
    agrees("half removed");
    EXPECT_FALSE(editor->isEditRect(made.at(0)));
    EXPECT_TRUE(editor->isEditRect(made.at(1)));
    ASSERT_TRUE(editor->insertEditRect(made.at(0), 4, 0xFFFF, 0));
    EXPECT_TRUE(editor->insertEditRect(made.at(1), 4, 0xFFFF, 0)) << "a second insertion only sets the flags";
    EXPECT_EQ(editor->editRects().count(made.at(1)), 1);
    agrees("inserted again");
    EXPECT_FALSE(editor->isEditRect(nullptr));
    OvRenderRectManager::instance()->removeRenderRects(made);
}

TEST_F(CanvasEditorTest, HandlesOfTheCurrentRectangle)
{
    editor->setStage(stage.get());
    showWithRenderArea(960, 540);
    editor->setZoomFactor(1.0f);
    OvRenderRectBase *rect = addPicture(QRectF(100, 100, 200, 100), Qt::red, 0xFFFB);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(editor->hitHandle(QPoint(100, 100)), 0);   // not current
    editor->setRectSelected(rect, true, false);
    editor->setCurrentRect(rect);
    EXPECT_EQ(editor->hitHandle(QPoint(200, 100)), OvRenderEditWidget::TopEdgeHandle);
    EXPECT_EQ(editor->hitHandle(QPoint(296, 196)), OvRenderEditWidget::BottomRightHandle);
    // Without the rotation bit the rotation box is never hit.
    EXPECT_EQ(editor->hitHandle(QPoint(200, 100)), OvRenderEditWidget::TopEdgeHandle);
    editor->applyEditFlags(rect, 0xFFFF);
    EXPECT_EQ(editor->hitHandle(QPoint(200, 100)), OvRenderEditWidget::RotateHandle);   // 50 above the centre
    // A border frame whose handle word is 0 leaves the handle as it was.
    FRAME_PROPERTY none = rect->subFrame(OvRenderRectBase::Border)->frameProperty();
    none.handleFlags = 0;
    rect->subFrame(OvRenderRectBase::Border)->setFrameProperty(none);
    EXPECT_EQ(editor->hitHandle(QPoint(100, 100)), OvRenderEditWidget::RotateHandle);
}

TEST_F(CanvasEditorTest, AlignmentMovesEveryOneToTheAnchor)
{
    editor->setStage(stage.get());
    OvRenderRectBase *other = addPicture(QRectF(250, 400, 100, 100), Qt::red);
    OvRenderRectBase *anchor = addPicture(QRectF(100, 100, 200, 200), Qt::green);
    ASSERT_TRUE(other && anchor);
    editor->setRectSelected(other, true, false);
    editor->setRectSelected(anchor, true, false);
    editor->onBtnAlign(OvRenderEditWidget::AlignLeft);
    EXPECT_DOUBLE_EQ(other->dstRect().pt[0].x, 100);   // moved by -150
    EXPECT_DOUBLE_EQ(anchor->dstRect().pt[0].x, 100);
    editor->onBtnAlign(OvRenderEditWidget::AlignBottom);
    EXPECT_DOUBLE_EQ(other->dstRect().pt[2].y, 300);
    editor->onBtnAlign(OvRenderEditWidget::AlignCentreColumn);
    EXPECT_DOUBLE_EQ(other->dstRect().pt[0].x, 150);
    // Outside every screen (none is known here) nothing moves.
    const PointRect before = other->dstRect();
    editor->onBtnAlign(OvRenderEditWidget::AlignScreenVertical);
    editor->onBtnAlign(999);
    EXPECT_TRUE(samePointRect(other->dstRect(), before));
}

// The screens under the anchor, as the displays area answers.
class TwoScreensSideBySide : public OvScreenAreas
{
public:
    QList<PointRect> openOutputAreasUnder(const PointRect &area) const override
    {
        asked = area;
        return {rectAt(0, 0, 1920, 1080), rectAt(1920, 0, 1920, 1080)};
    }
    mutable PointRect asked{};
};

TEST_F(CanvasEditorTest, ScreenAlignmentCentresOnTheScreensUnderTheAnchor)
{
    editor->setStage(stage.get());
    OvRenderRectBase *other = addPicture(QRectF(250, 400, 100, 100), Qt::red);
    OvRenderRectBase *anchor = addPicture(QRectF(100, 100, 200, 200), Qt::green);
    ASSERT_TRUE(other && anchor);
    editor->setRectSelected(other, true, false);
    editor->setRectSelected(anchor, true, false);
    TwoScreensSideBySide screens;
    OvScreenAreas::install(&screens);
    editor->onBtnAlign(OvRenderEditWidget::AlignScreenHorizontal);   // centre x 1920
    editor->onBtnAlign(OvRenderEditWidget::AlignScreenVertical);     // centre y 540
    OvScreenAreas::install(nullptr);
    EXPECT_TRUE(samePointRect(screens.asked, rectAt(1820, 100, 200, 200)));   // the anchor as it stood
    EXPECT_EQ(OvPointRectGeometry::pointRectToQRectF(anchor->dstRect()), QRectF(1820, 440, 200, 200));
    EXPECT_EQ(OvPointRectGeometry::pointRectToQRectF(other->dstRect()), QRectF(1870, 490, 100, 100));
    // Centres on one line with the anchor.
    editor->onBtnAlign(OvRenderEditWidget::AlignTop);
    EXPECT_DOUBLE_EQ(other->dstRect().pt[0].y, 440);
    editor->onBtnAlign(OvRenderEditWidget::AlignCentreRow);
    EXPECT_DOUBLE_EQ(other->dstRect().pt[0].y, 490);
    editor->onBtnAlign(OvRenderEditWidget::AlignRight);
    EXPECT_DOUBLE_EQ(other->dstRect().pt[1].x, 2020);
}

TEST_F(CanvasEditorTest, StackingMovesByCategory)
{
    editor->setStage(stage.get());
    QList<OvRenderRectBase *> rects;
    for (int i = 0; i < 3; ++i)
        rects << addPicture(QRectF(100 + 300 * i, 100, 200, 200), Qt::blue);
    ASSERT_FALSE(rects.contains(nullptr));
    editor->removeEditRect(rects.at(1));
    editor->insertEditRect(rects.at(1), 2, 0xFFFF, 1);
    editor->removeEditRect(rects.at(2));
    editor->insertEditRect(rects.at(2), 4, 0xFFFF, 2);
    editor->moveRectToTop(rects.at(0));
    EXPECT_EQ(editor->editRects(), (QList<OvRenderRectBase *>{rects.at(1), rects.at(2), rects.at(0)}));
    editor->moveRectToBottom(rects.at(0));
    EXPECT_EQ(editor->editRects(), rects);
    editor->moveRectInOrder(rects.at(0), 0, 4);   // onto the first of category 4
    EXPECT_EQ(editor->editRects(), (QList<OvRenderRectBase *>{rects.at(1), rects.at(2), rects.at(0)}));
}

TEST_F(CanvasEditorTest, AltAndShiftAnywhereAreTrackedForTheApplication)
{
    QLineEdit elsewhere;
    OvConfiger *settings = OvConfiger::instance();
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(&elsewhere, &shiftDown);
    EXPECT_TRUE(settings->getConfigBool(QStringLiteral("RT_ShiftKeyPress")));
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(&elsewhere, &shiftUp);
    EXPECT_FALSE(settings->getConfigBool(QStringLiteral("RT_ShiftKeyPress")));
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier);
    QApplication::sendEvent(&elsewhere, &altDown);
    EXPECT_TRUE(settings->getConfigBool(QStringLiteral("RT_AltKeyPress")));
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(&elsewhere, &altUp);
    EXPECT_FALSE(settings->getConfigBool(QStringLiteral("RT_AltKeyPress")));
}

TEST_F(CanvasEditorTest, DetachingEmptiesTheEditSetAndRemovesTheOverlays)
{
    editor->setStage(stage.get());
    OvRenderRectBase *rect = addPicture(QRectF(100, 100, 200, 200), Qt::red);
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(editor->multiSelectFrame(), nullptr);
    EXPECT_EQ(editor->multiSelectFrame()->name(),
              QStringLiteral("Frame[MultiSelectFrame]->Window[%1]").arg(editor->viewWindow()->name()));
    EXPECT_EQ(editor->indicator(3)->name(),
              QStringLiteral("Frame[CollisionIndicator4]->Window[%1]").arg(editor->viewWindow()->name()));
    editor->setStage(nullptr);
    EXPECT_TRUE(editor->editRects().isEmpty());
    EXPECT_EQ(editor->viewWindow(), nullptr);
    EXPECT_EQ(editor->multiSelectFrame(), nullptr);
    EXPECT_EQ(editor->getRenderRectList(nullptr).size(), 0);
    EXPECT_FALSE(editor->detector()->contains(rect->id()));
}

// The tool column's tips come from the catalogue: in English no Chinese text
// is left, and the key stays beside the text.
TEST_F(CanvasEditorTest, TheToolColumnsTipsAreTranslated)
{
    QTranslator english;
    ASSERT_TRUE(english.load(OvTest::buildDir() + QStringLiteral("/bin/Language/en/orvanedll.qm")));
    QCoreApplication::installTranslator(&english);
    OvRenderEditWidget translated;
    translated.buildEditToolBar();
    QCoreApplication::removeTranslator(&english);
    OvUILIB::OvPictureButtonFrame *column = translated.toolColumn();
    ASSERT_NE(column, nullptr);
    QStringList tips;
    for (const QString &name : column->buttonNames())
        tips << column->buttonToolTip(name);
    EXPECT_EQ(tips, (QStringList{QStringLiteral("Back to Canvas Origin[Ctrl+R]"),
                                 QStringLiteral("Zoom In on the Canvas[Ctrl++]"),
                                 QStringLiteral("Zoom Out of the Canvas[Ctrl+-]")}));
}

} // namespace

// The editor's view window leaves without waiting for the render thread's
// frame: its target is handed to the core at once, and the window object
// goes once the core tells that it presents nothing to it any more. An
// editor that goes meanwhile leaves its view's native window, hidden and
// kept, until then.
TEST_F(CanvasEditorTest, TheViewWindowLeavesAtOnceAndItsNativeWindowGoesOnceTheCoreLetsGo)
{
    editor->setStage(stage.get());
    showWithRenderArea(320, 180);
    QFrame *area = editor->renderArea();
    ASSERT_NE(editor->viewWindow(), nullptr);
    ASSERT_NE(editor->viewWindow()->renderObject(), nullptr) << "presented to by the core";
    EXPECT_EQ(stage->performWindow(), editor->viewWindow());
    editor->setStage(nullptr);
    EXPECT_EQ(editor->viewWindow(), nullptr);
    EXPECT_EQ(stage->performWindow(), nullptr) << "the stage names no window that is going";
    EXPECT_EQ(OvWindowTargetHandOver::pendingOf(area), 1) << "handed to the core, not waited for";
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return OvWindowTargetHandOver::pendingOf(area) == 0; }))
        << "the window object goes once the core tells it";
    EXPECT_FALSE(OvWindowTargetHandOver::isParked(area)) << "its editor still shows it";

    // Bound again and deleted with the editor before the core has told.
    editor->setStage(stage.get());
    ASSERT_NE(editor->viewWindow()->renderObject(), nullptr);
    const WId native = area->internalWinId();
    ASSERT_NE(native, WId(0));
    const QPointer<QWidget> kept(area);
    editor.reset();
    StageTest::expectSurfaceKeptUntilTheCoreLetsGo(kept, native);
}
