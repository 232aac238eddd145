#include "windowfilters/BorderAdjustFilter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A frameless window with a 30-pixel header, shown on the offscreen screen.
class BorderWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setMinimumSize(200, 150);
        window.setGeometry(100, 100, 400, 300);
        header = new QWidget(&window);
        header->setGeometry(3, 3, 394, 30);
        filter = new BorderAdjustFilter(&window, header);
        window.show();
        QApplication::processEvents();
    }

    void send(QEvent::Type type, const QPoint &pos, Qt::MouseButtons held = Qt::NoButton,
              Qt::MouseButton button = Qt::NoButton)
    {
        QMouseEvent event(type, pos, window.mapToGlobal(pos), button, held, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    void hover(const QPoint &pos) { send(QEvent::MouseMove, pos); }
    void press(const QPoint &pos) { send(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton); }
    void drag(const QPoint &pos) { send(QEvent::MouseMove, pos, Qt::LeftButton); }
    void release(const QPoint &pos) { send(QEvent::MouseButtonRelease, pos, Qt::NoButton, Qt::LeftButton); }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&window, &event);
    }
    Qt::CursorShape cursor() const { return window.cursor().shape(); }

    QWidget window;
    QWidget *header = nullptr;
    BorderAdjustFilter *filter = nullptr;
};

struct HoverCase
{
    QPoint pos;
    Qt::CursorShape cursor;
};

void PrintTo(const HoverCase &c, std::ostream *os)
{
    *os << "at_" << c.pos.x() << "_" << c.pos.y();
}

class BorderHover : public BorderWindow, public ::testing::WithParamInterface<HoverCase>
{};

TEST_P(BorderHover, CursorShowsTheZone)
{
    hover(QPoint(200, 150));
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    hover(GetParam().pos);
    EXPECT_EQ(cursor(), GetParam().cursor);
    leave();
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, BorderHover,
    ::testing::Values(HoverCase{{398, 150}, Qt::SizeHorCursor}, HoverCase{{397, 150}, Qt::SizeHorCursor},
                      HoverCase{{396, 150}, Qt::ArrowCursor}, HoverCase{{0, 150}, Qt::SizeHorCursor},
                      HoverCase{{200, 299}, Qt::SizeVerCursor}, HoverCase{{200, 1}, Qt::SizeVerCursor},
                      HoverCase{{1, 1}, Qt::SizeFDiagCursor}, HoverCase{{399, 299}, Qt::SizeFDiagCursor},
                      HoverCase{{398, 1}, Qt::SizeBDiagCursor}, HoverCase{{1, 298}, Qt::SizeBDiagCursor},
                      HoverCase{{200, 15}, Qt::ArrowCursor}));

TEST_F(BorderWindow, ContentsMarginsFollowMaximised)
{
    EXPECT_EQ(window.contentsMargins(), QMargins(3, 3, 3, 3));
    window.showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(window.contentsMargins(), QMargins(0, 0, 0, 0));
    // No border zone while maximised: the corner is plain window.
    hover(QPoint(200, 150));
    hover(QPoint(1, 100));
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    window.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(window.contentsMargins(), QMargins(3, 3, 3, 3));
}

TEST_F(BorderWindow, FullScreenShowsNoResizeCursor)
{
    window.showFullScreen();
    QApplication::processEvents();
    hover(QPoint(window.width() - 1, 150));
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
}

TEST_F(BorderWindow, LeftEdgeStopsAtMinimumWidth)
{
    const QRect before = window.geometry();
    hover(QPoint(1, 150));
    press(QPoint(1, 150));
    drag(QPoint(20, 150)); // begins the drag
    EXPECT_EQ(window.geometry(), before);
    drag(QPoint(40, 150));
    EXPECT_EQ(window.geometry().left(), before.left() + 40);
    EXPECT_EQ(window.geometry().right(), before.right());
    drag(QPoint(window.width() - 10, 150)); // far past the minimum width
    // The left edge stops at right - minimum width.
    EXPECT_EQ(window.geometry().left(), before.right() - 200);
    EXPECT_EQ(window.geometry().right(), before.right());
    release(QPoint(5, 150));
}

TEST_F(BorderWindow, BottomRightCornerResizes)
{
    hover(QPoint(399, 299));
    press(QPoint(399, 299));
    drag(QPoint(420, 320)); // begins the drag
    drag(QPoint(449, 339));
    EXPECT_EQ(window.size(), QSize(450, 340));
    // The cursor stays the corner's while the button is held, wherever it goes.
    drag(QPoint(200, 150));
    EXPECT_EQ(cursor(), Qt::SizeFDiagCursor);
}

TEST_F(BorderWindow, SmallMovesDoNotStartADrag)
{
    const QPoint start = window.pos();
    hover(QPoint(100, 15));
    press(QPoint(100, 15));
    drag(QPoint(101, 16)); // below the start-drag distance
    EXPECT_EQ(window.pos(), start);
    release(QPoint(101, 16));
    EXPECT_EQ(window.pos(), start);
}

TEST_F(BorderWindow, HeaderDragKeepsTheGrabPointUnderTheCursor)
{
    const QPoint start = window.pos();
    hover(QPoint(100, 15));
    press(QPoint(100, 15));
    // The drag begins with the first move past the start distance; that
    // position becomes the grab point.
    drag(QPoint(120, 15));
    EXPECT_EQ(window.pos(), start);
    drag(QPoint(160, 35));
    EXPECT_EQ(window.pos(), start + QPoint(40, 20));
    // Each event's position is relative to the window where it is now.
    drag(QPoint(130, 25));
    EXPECT_EQ(window.pos(), start + QPoint(50, 30));
    release(QPoint(130, 25));
    EXPECT_EQ(window.pos(), start + QPoint(50, 30));

    // A new press takes a new grab point.
    hover(QPoint(300, 10));
    press(QPoint(300, 10));
    drag(QPoint(300, 25));
    drag(QPoint(300, 55));
    EXPECT_EQ(window.pos(), start + QPoint(50, 60));
    release(QPoint(300, 55));
}

TEST_F(BorderWindow, DraggingAMaximisedWindowRestoresItUnderTheCursor)
{
    window.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(window.isMaximized());
    const int maxWidth = window.width();
    const QPoint grab(maxWidth / 4, 15);
    header->setGeometry(0, 0, maxWidth, 30);
    hover(grab);
    press(grab);
    const QPoint begin = grab + QPoint(0, 12);
    const QPoint globalBegin = window.mapToGlobal(begin);
    drag(begin);
    QApplication::processEvents();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.width(), 400);
    // The grab point sits at a quarter of the normal width, same height in the header.
    EXPECT_EQ(window.pos(), QPoint(globalBegin.x() - 100, globalBegin.y() - begin.y()));
    // The following moves drag the restored window.
    drag(window.mapFromGlobal(globalBegin + QPoint(30, 40)));
    EXPECT_EQ(window.pos(), QPoint(globalBegin.x() - 100 + 30, globalBegin.y() - begin.y() + 40));
}

TEST(BorderReachable, PullsAWindowBackOntoItsScreen)
{
    const QRect area(QPoint(0, 0), QPoint(1919, 1039));
    EXPECT_EQ(BorderAdjustFilter::reachablePosition(QPoint(1900, 1030), 800, area), QPoint(1869, 989));
    EXPECT_EQ(BorderAdjustFilter::reachablePosition(QPoint(-790, -20), 800, area), QPoint(-750, 0));
    EXPECT_EQ(BorderAdjustFilter::reachablePosition(QPoint(300, 200), 800, area), QPoint(300, 200));
}

TEST_F(BorderWindow, ReleaseKeepsTheWindowReachable)
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    // Drag the header so that the window's top-left lands far right.
    hover(QPoint(20, 20));
    press(QPoint(20, 20));
    drag(QPoint(20, 32)); // begins the drag: grab point (20, 32)
    const QPoint target(a.right() - 20, a.top() + 100); // cursor stays on the screen
    drag(window.mapFromGlobal(target));
    release(window.mapFromGlobal(target));
    EXPECT_EQ(window.pos(), QPoint(a.right() - 50, a.top() + 100 - 32));
}

TEST_F(BorderWindow, DropAgainstTheTopMaximises)
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    hover(QPoint(20, 20));
    press(QPoint(20, 20));
    drag(QPoint(20, 32));
    const QPoint target(a.left() + 300, a.top() + 5);
    drag(window.mapFromGlobal(target));
    release(window.mapFromGlobal(target));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.pos(), QPoint(300 + a.left() - 20, a.top())); // pulled below the top edge first
}

TEST_F(BorderWindow, DoubleClickTogglesMaximisedOrFullScreen)
{
    hover(QPoint(100, 15));
    send(QEvent::MouseButtonDblClick, QPoint(100, 15), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(window.isMaximized());
    hover(QPoint(100, 15));
    send(QEvent::MouseButtonDblClick, QPoint(100, 15), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(window.isMaximized());

    filter->setDoubleClickFullScreen(1);
    hover(QPoint(100, 15));
    send(QEvent::MouseButtonDblClick, QPoint(100, 15), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(window.isFullScreen());
}

TEST_F(BorderWindow, DoubleClickOutsideTheHeaderDoesNothing)
{
    hover(QPoint(200, 150));
    send(QEvent::MouseButtonDblClick, QPoint(200, 150), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(window.isMaximized());
}

} // namespace
