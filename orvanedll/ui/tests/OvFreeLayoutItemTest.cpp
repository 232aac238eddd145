#include "OvFreeLayoutTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct HitCase
{
    QPoint at;
    int edge;
    Qt::CursorShape cursor;
};

class ItemHitTest : public ::testing::TestWithParam<HitCase>
{
};

TEST_P(ItemHitTest, HoverFindsBandAndCursor)
{
    OvFreeLayoutItem item(new QLabel("content"), nullptr);
    ASSERT_EQ(item.size(), QSize(362, 241));
    EXPECT_EQ(item.edgeAt(GetParam().at), GetParam().edge);
    sendMouse(&item, QEvent::MouseMove, GetParam().at, Qt::NoButton);
    EXPECT_EQ(item.cursor().shape(), GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(Bands, ItemHitTest,
                         ::testing::Values(HitCase{{1, 1}, 5, Qt::SizeFDiagCursor},
                                           HitCase{{100, 10}, -1, Qt::ArrowCursor},
                                           HitCase{{100, 23}, 0, Qt::ArrowCursor},
                                           HitCase{{360, 120}, 2, Qt::SizeHorCursor},
                                           HitCase{{360, 239}, 10, Qt::SizeFDiagCursor},
                                           HitCase{{1, 239}, 9, Qt::SizeBDiagCursor},
                                           HitCase{{100, 239}, 8, Qt::SizeVerCursor}));

class ItemInLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        layout = std::make_unique<OvFreeLayoutWidget>(OvFreeLayoutWidget::RelativeRelayout);
        layout->resize(1000, 800);
        layout->show();
        a = layout->addChild("A", new QLabel("a"), placed(0.2, 0.1, 0.3, 0.3), placed(0, 0, 0.5, 1));
        b = layout->addChild("B", new QLabel("b"), placed(0.6, 0.1, 0.3, 0.3), placed(0.5, 0, 0.5, 1));
        layout->useDefaultLayout();
    }
    std::unique_ptr<OvFreeLayoutWidget> layout;
    OvFreeLayoutItem* a = nullptr;
    OvFreeLayoutItem* b = nullptr;
};

TEST_F(ItemInLayout, RelativePlacementFollowsLayoutSize)
{
    b->setRelativeGeomerty(QRectF(0.5, 0, 0.5, 1));
    EXPECT_EQ(b->geometry(), QRect(500, 0, 500, 800));
    layout->resize(1200, 800);
    EXPECT_EQ(b->geometry(), QRect(600, 0, 600, 800));
}

TEST_F(ItemInLayout, HeaderDragSnapsToLeftEdgeAndKeepsFractionsAfterResize)
{
    EXPECT_EQ(a->geometry(), QRect(200, 80, 300, 240));
    // The drag leaves the title band (pointer ends on the content) and still moves.
    dragItem(a, {50, 10}, {-144, 60});
    EXPECT_EQ(a->geometry(), QRect(0, 130, 300, 240));
    layout->resize(2000, 800);
    EXPECT_EQ(a->geometry(), QRect(0, 130, 600, 240));
}

TEST_F(ItemInLayout, MoveBesideAnotherItemLeavesOnePixelAndAlignsTops)
{
    // B is at (600, 80); drop A so its right edge ends 5 px short of B, 6 px lower.
    dragItem(a, {50, 10}, {50 + 95, 10 + 6});
    EXPECT_EQ(a->geometry().right(), b->geometry().left() - 1);
    EXPECT_EQ(a->geometry().top(), b->geometry().top());
    EXPECT_EQ(a->width(), 300);
}

TEST_F(ItemInLayout, TopEdgeDragStopsHundredPixelsAboveBottom)
{
    // A: top 80, bottom 319. Drag the top border far down.
    dragItem(a, {150, 1}, {150, 400});
    EXPECT_EQ(a->geometry().bottom(), 319);
    EXPECT_EQ(a->geometry().top(), 219);
}

TEST_F(ItemInLayout, MovePastRightEdgeIsClampedInside)
{
    b->setRelativeGeomerty(QRectF(0.6, 0.5, 0.3, 0.3));
    dragItem(b, {50, 10}, {50 + 300, 10});
    EXPECT_EQ(b->geometry().right(), 999);
}

TEST_F(ItemInLayout, DragOnContentDoesNothing)
{
    const QRect before = a->geometry();
    dragItem(a, {100, 60}, {300, 200});
    EXPECT_EQ(a->geometry(), before);
}

TEST_F(ItemInLayout, PinStopsHitTestsAndResetsCursor)
{
    sendMouse(a, QEvent::MouseMove, {360, 120}, Qt::NoButton);
    a->setCursor(Qt::SizeHorCursor);
    sendMouse(a, QEvent::MouseMove, {1, 1}, Qt::NoButton);
    ASSERT_EQ(a->cursor().shape(), Qt::SizeFDiagCursor);
    a->setLock(true);
    EXPECT_EQ(a->cursor().shape(), Qt::ArrowCursor);
    const QRect before = a->geometry();
    dragItem(a, {50, 10}, {200, 200});
    dragItem(a, {1, 1}, {100, 100});
    EXPECT_EQ(a->geometry(), before);
    a->setLock(false);
    dragItem(a, {50, 10}, {60, 10});
    EXPECT_EQ(a->geometry().x(), before.x() + 10);
}

TEST_F(ItemInLayout, ClosingAFreeItemHidesWithoutAQuestion)
{
    QWidget host;
    OvFreeLayoutItem free("free", new QLabel("f"), &host);
    host.show();
    free.show();
    free.on_close_clicked();
    EXPECT_TRUE(free.isHidden());
    EXPECT_TRUE(free.property("__freeAttribute").toBool());
}

}  // namespace

namespace {

struct RecordingConfiner
{
    QList<QRect> confined;
    int released = 0;
    RecordingConfiner()
    {
        OvFreeLayoutItem::setPointerConfiner(
            {[this](const QRect& r) { confined << r; }, [this] { ++released; }});
    }
    ~RecordingConfiner() { OvFreeLayoutItem::setPointerConfiner({}); }
};

TEST(ItemPointerConfinement, PressConfinesToTheLayoutAndEveryReleasePathLetsGo)
{
    useTemporarySettings();
    RecordingConfiner confiner;
    QWidget window;
    auto* layout = new OvFreeLayoutWidget(OvFreeLayoutWidget::LimitMouse | OvFreeLayoutWidget::RelativeRelayout, &window);
    layout->setGeometry(10, 20, 1000, 800);
    OvFreeLayoutItem* item = layout->addChild("A", new QLabel, placed(0.1, 0.1, 0.3, 0.3), placed(0, 0, 1, 1));
    layout->initialize();
    window.show();
    QLabel elsewhere("elsewhere");
    elsewhere.show();

    // A press on the title band confines; a release over another widget lets go.
    sendMouse(item, QEvent::MouseMove, {50, 10}, Qt::NoButton);
    sendMouse(item, QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(confiner.confined.size(), 1);
    const QPoint origin = layout->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(confiner.confined[0], QRect(origin, origin + QPoint(1000, 800)));
    EXPECT_TRUE(item->isPointerConfined());
    sendMouse(&elsewhere, QEvent::MouseButtonRelease, {1, 1}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(confiner.released, 1);
    EXPECT_FALSE(item->isPointerConfined());

    // A press on the border confines too; losing the activation lets go.
    sendMouse(item, QEvent::MouseMove, {1, 100}, Qt::NoButton);
    sendMouse(item, QEvent::MouseButtonPress, {1, 100}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(confiner.confined.size(), 2);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_EQ(confiner.released, 2);

    // A press on the content does not confine; the item's end lets go.
    sendMouse(item, QEvent::MouseMove, {100, 100}, Qt::NoButton);
    sendMouse(item, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(confiner.confined.size(), 2);
    sendMouse(item, QEvent::MouseMove, {50, 10}, Qt::NoButton);
    sendMouse(item, QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(confiner.confined.size(), 3);
    delete item;
    EXPECT_EQ(confiner.released, 3);
    EXPECT_TRUE(layout->items().isEmpty());
}

}  // namespace
