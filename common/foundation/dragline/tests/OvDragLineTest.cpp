#include "dragline/OvDragLine.h"
#include "dragline/OvListItemDragLine.h"
#include "maskwidget/OvMaskWidget.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Stands in for the dockable item of the free window layout: the drag lines
// look for an ancestor of this class name.
class OvFreeLayoutItem : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

namespace {
void mouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

struct LayoutFixture
{
    OvFreeLayoutItem item;
    OvDragLine *line;
    LayoutFixture(int orientation = 1)
    {
        item.resize(300, 200);
        line = new OvDragLine(orientation, &item);
        line->setGeometry(orientation == 1 ? QRect(0, 100, 300, 4) : QRect(150, 0, 4, 200));
        item.show();
    }
    // Where the guide paints, as a rectangle in the item.
    QRect guideRect() const
    {
        QImage image(item.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        line->paintGuide(painter);
        painter.end();
        QRect found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 150)
                    found |= QRect(x, y, 1, 1);
        return found;
    }
};
}

TEST(OvDragLineTest, ClickWithoutMoveReportsZeroAndNeverShowsTheGuide)
{
    LayoutFixture f;
    QSignalSpy drags(f.line, &OvDragLine::dragDown);
    ASSERT_NE(f.line->guideOverlay(), nullptr);
    mouse(f.line, QEvent::MouseButtonPress, QPoint(10, 2));
    mouse(f.line, QEvent::MouseButtonRelease, QPoint(10, 2));
    ASSERT_EQ(drags.count(), 1);
    EXPECT_EQ(drags[0][0].toInt(), 0);
    EXPECT_TRUE(f.line->guideOverlay()->isHidden());
}

TEST(OvDragLineTest, DraggingDownShowsATranslucentCopyAndReportsTheDistance)
{
    LayoutFixture f;
    QSignalSpy drags(f.line, &OvDragLine::dragDown);
    mouse(f.line, QEvent::MouseButtonPress, QPoint(10, 2));
    mouse(f.line, QEvent::MouseMove, QPoint(10, 22));
    EXPECT_TRUE(f.line->guideOverlay()->isVisible());
    mouse(f.line, QEvent::MouseMove, QPoint(12, 42));
    EXPECT_EQ(f.guideRect(), QRect(0, 140, 300, 4));
    mouse(f.line, QEvent::MouseButtonRelease, QPoint(12, 42));
    ASSERT_EQ(drags.count(), 1);
    EXPECT_EQ(drags[0][0].toInt(), 40);
    EXPECT_TRUE(f.line->guideOverlay()->isHidden());

    mouse(f.line, QEvent::MouseButtonPress, QPoint(10, 2));
    mouse(f.line, QEvent::MouseButtonRelease, QPoint(10, -8));
    EXPECT_EQ(drags[1][0].toInt(), -10);
    // Moves and releases without a press are dropped.
    mouse(f.line, QEvent::MouseMove, QPoint(10, 60), Qt::NoButton);
    mouse(f.line, QEvent::MouseButtonRelease, QPoint(10, 60));
    EXPECT_EQ(drags.count(), 2);
    EXPECT_TRUE(f.line->guideOverlay()->isHidden());
}

TEST(OvDragLineTest, DeltaAdjusterBoundsTheGuideAndTheReport)
{
    LayoutFixture f;
    f.line->setDeltaAdjuster([](int &delta) { delta = qMax(delta, -10); });
    QSignalSpy drags(f.line, &OvDragLine::dragDown);
    mouse(f.line, QEvent::MouseButtonPress, QPoint(10, 2));
    mouse(f.line, QEvent::MouseMove, QPoint(10, -48));
    EXPECT_EQ(f.guideRect(), QRect(0, 90, 300, 4));
    mouse(f.line, QEvent::MouseButtonRelease, QPoint(10, -48));
    EXPECT_EQ(drags[0][0].toInt(), -10);
}

TEST(OvDragLineTest, VerticalLinesDragAlongXAndLinesShareOneGuide)
{
    LayoutFixture f(2);
    auto *second = new OvHorizontalDragLine(&f.item);
    second->show();
    EXPECT_EQ(second->guideOverlay(), f.line->guideOverlay());
    EXPECT_EQ(f.item.findChildren<OvMaskWidget *>().size(), 1);
    EXPECT_EQ(f.line->width(), 4);
    f.line->setLineWidth(2);
    EXPECT_EQ(f.line->width(), 2);
    QSignalSpy drags(f.line, &OvDragLine::dragDown);
    mouse(f.line, QEvent::MouseButtonPress, QPoint(1, 50));
    mouse(f.line, QEvent::MouseMove, QPoint(-29, 80));
    EXPECT_EQ(f.guideRect(), QRect(120, 0, 2, 200));
    mouse(f.line, QEvent::MouseButtonRelease, QPoint(-29, 80));
    EXPECT_EQ(drags[0][0].toInt(), -30);
}

TEST(OvDragLineTest, CursorShowsTheDragDirection)
{
    LayoutFixture horizontal(1);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(horizontal.line, &enter);
    EXPECT_EQ(horizontal.line->cursor().shape(), Qt::SplitVCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(horizontal.line, &leave);
    EXPECT_EQ(horizontal.line->cursor().shape(), Qt::ArrowCursor);
    LayoutFixture vertical(2);
    QApplication::sendEvent(vertical.line, &enter);
    EXPECT_EQ(vertical.line->cursor().shape(), Qt::SplitHCursor);
}

namespace {
class PressCounter : public QLabel
{
public:
    int presses = 0;
protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

struct ListFixture
{
    QListWidget list;
    QListWidgetItem *item;
    PressCounter *content;
    OvListItemDragLine *line;
    explicit ListFixture(int orientation)
    {
        item = new QListWidgetItem(&list);
        content = new PressCounter;
        content->setMinimumSize(32, 32);
        content->setMaximumSize(100, 100);
        line = new OvListItemDragLine(item, content, QColor(11, 11, 11), 1, orientation);
        item->setSizeHint(QSize(60, 60));
        line->resize(60, 60);
        list.setItemWidget(item, line);
    }
};

bool sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos)
{
    QMouseEvent event(type, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}
}

TEST(OvListItemDragLineTest, DragsTheRowWithinTheContentLimits)
{
    for (int orientation : {2, 1}) {
        ListFixture f(orientation);
        EXPECT_EQ(f.line->minimumExtent(), 33);
        EXPECT_EQ(f.line->maximumExtent(), 101);
        const QPoint grip = orientation == 2 ? QPoint(10, 57) : QPoint(57, 10);
        const QPoint far = orientation == 2 ? QPoint(10, 400) : QPoint(400, 10);
        const QPoint near = orientation == 2 ? QPoint(10, -300) : QPoint(-300, 10);
        sendMouse(f.line, QEvent::MouseMove, grip);
        EXPECT_EQ(f.line->cursor().shape(), Qt::SizeVerCursor);
        sendMouse(f.line, QEvent::MouseButtonPress, grip);
        sendMouse(f.line, QEvent::MouseMove, far);
        EXPECT_EQ(f.item->sizeHint(), orientation == 2 ? QSize(100, 101) : QSize(101, 100));
        sendMouse(f.line, QEvent::MouseMove, near);
        EXPECT_EQ(f.item->sizeHint(), orientation == 2 ? QSize(100, 33) : QSize(33, 100));
        sendMouse(f.line, QEvent::MouseMove, grip + (orientation == 2 ? QPoint(0, 10) : QPoint(10, 0)));
        EXPECT_EQ(f.item->sizeHint(), orientation == 2 ? QSize(100, 70) : QSize(70, 100));
        sendMouse(f.line, QEvent::MouseButtonRelease, grip);
    }
}

TEST(OvListItemDragLineTest, PressOutsideTheGripReachesTheContentAndOnlyResizeMovesAreConsumed)
{
    ListFixture f(2);
    sendMouse(f.content, QEvent::MouseMove, QPoint(10, 10));
    sendMouse(f.content, QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_EQ(f.content->presses, 1);
    EXPECT_EQ(f.item->sizeHint(), QSize(60, 60));
    sendMouse(f.content, QEvent::MouseButtonRelease, QPoint(10, 10));

    // Over the content near its bottom: the content's own position is tested.
    const QPoint grip(10, f.line->height() - 2);
    sendMouse(f.line, QEvent::MouseMove, grip);
    sendMouse(f.line, QEvent::MouseButtonPress, grip);
    QMouseEvent move(QEvent::MouseMove, grip + QPoint(0, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    move.ignore();
    EXPECT_TRUE(f.line->eventFilter(f.line, &move));   // consumed while resizing
    QMouseEvent release(QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(f.line->eventFilter(f.line, &release));  // releases pass on
}

#include "OvDragLineTest.moc"
