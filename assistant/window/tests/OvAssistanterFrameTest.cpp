// The main window's own frame offscreen, driven by mouse events as the
// window system would send them: the pointer's shape by zone, moving by the
// title zone, resizing by the band, restoring a maximised window by a drag,
// the double click on the title strip, and the nine-patch parts.
#include "window/OvAssistanter.h"

#include "invoker/InvokerHelper.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace AssistantFrame {

class OvAssistanterFrameTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InvokerHelper::initOnLoad(); }
    void SetUp() override
    {
        window.setGeometry(100, 100, 910, 560);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // A mouse event at a point of the window, as delivered to the window.
    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::MouseButton button = Qt::NoButton)
    {
        QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    void hover(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton); }
    // Press at a point, drag by an offset in steps, release.
    void drag(QPoint from, QPoint by)
    {
        hover(from);
        const QPoint global = window.mapToGlobal(from);
        QMouseEvent press(QEvent::MouseButtonPress, from, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = global + by * step / 4;
            QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(at), at, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&window, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, window.mapFromGlobal(global + by), global + by,
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
    }
    OvAssistanter window;
};

TEST_F(OvAssistanterFrameTest, PointerShapeFollowsTheZone)
{
    struct Case
    {
        QPoint at;
        Qt::CursorShape shape;
    } cases[] = {
        {{1, 1}, Qt::SizeFDiagCursor},   {{300, 20}, Qt::ArrowCursor},  {{908, 300}, Qt::SizeHorCursor},
        {{907, 558}, Qt::SizeFDiagCursor}, {{400, 300}, Qt::ArrowCursor}, {{908, 1}, Qt::SizeBDiagCursor},
        {{400, 558}, Qt::SizeVerCursor},  {{1, 558}, Qt::SizeBDiagCursor},
    };
    for (const Case &c : cases) {
        hover(c.at);
        EXPECT_EQ(window.cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
    }
    // Into the control bar from the band: the arrow again.
    hover({1, 300});
    ASSERT_EQ(window.cursor().shape(), Qt::SizeHorCursor);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(window.findChild<QWidget *>(QStringLiteral("frame_Control")), &enter);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    // Leaving the window starts afresh with the arrow.
    hover({1, 1});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&window, &leave);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(OvAssistanterFrameTest, TitleZoneMovesAndBandResizes)
{
    drag({300, 20}, {120, 80});
    EXPECT_EQ(window.geometry(), QRect(220, 180, 910, 560));
    // The left band moves only the left edge.
    drag({1, 300}, {-50, 40});
    EXPECT_EQ(window.geometry(), QRect(170, 180, 960, 560));
    // A corner moves both of its edges.
    drag({957, 557}, {30, 20});
    EXPECT_EQ(window.geometry(), QRect(170, 180, 990, 580));
    // The body moves nothing.
    drag({400, 300}, {50, 50});
    EXPECT_EQ(window.geometry(), QRect(170, 180, 990, 580));
}

TEST_F(OvAssistanterFrameTest, DragFromMaximisedRestoresUnderThePointer)
{
    QPushButton *maximise = window.findChild<QPushButton *>(QStringLiteral("btn_Max"));
    maximise->setChecked(true);
    QTRY_VERIFY(window.isMaximized());
    const int maximisedWidth = window.width();
    hover({maximisedWidth * 3 / 4, 20});
    const QPoint global = window.mapToGlobal(QPoint(maximisedWidth * 3 / 4, 20));
    QMouseEvent press(QEvent::MouseButtonPress, window.mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QMouseEvent first(QEvent::MouseMove, window.mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &first);
    EXPECT_FALSE(maximise->isChecked());
    QTRY_VERIFY(!window.isMaximized());
    QTRY_COMPARE(window.size(), QSize(910, 560));
    const QPoint next = global + QPoint(10, 10);
    QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(next), next, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    // The grab point keeps its place three quarters across the restored width.
    EXPECT_EQ(next.x() - window.x(), 910 * global.x() / maximisedWidth);
    EXPECT_EQ(next.y() - window.y(), 20);
}

TEST_F(OvAssistanterFrameTest, DoubleClickOnTheTitleStripTogglesMaximised)
{
    QMouseEvent twice(QEvent::MouseButtonDblClick, {300, 20}, window.mapToGlobal(QPoint(300, 20)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &twice);
    QTRY_VERIFY(window.isMaximized());
    QApplication::sendEvent(&window, &twice);
    QTRY_VERIFY(!window.isMaximized());
    QMouseEvent inBody(QEvent::MouseButtonDblClick, {300, 300}, window.mapToGlobal(QPoint(300, 300)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &inBody);
    EXPECT_FALSE(window.isMaximized());
}

TEST_F(OvAssistanterFrameTest, NinePatchParts)
{
    const QSize area(910, 560);
    const QRect expected[] = {{0, 0, 250, 80},    {0, 80, 250, 400},   {0, 480, 250, 80},
                              {250, 0, 410, 80},  {250, 80, 410, 400}, {250, 480, 410, 80},
                              {660, 0, 250, 80},  {660, 80, 250, 400}, {660, 480, 250, 80}};
    for (int position = 0; position < 9; ++position)
        EXPECT_EQ(OvAssistanter::patchRectIn(position, area), expected[position]) << position;
    EXPECT_TRUE(OvAssistanter::patchRectIn(9, area).isEmpty());
    EXPECT_TRUE(OvAssistanter::patchRectIn(-1, area).isEmpty());
    // The picture is a real one, big enough for its corners.
    EXPECT_GE(window.backgroundPicture().width(), 500);
    EXPECT_GE(window.backgroundPicture().height(), 160);
    EXPECT_EQ(window.patchRect(OvAssistanter::BottomRight, false), QRect(660, 480, 250, 80));
}

} // namespace AssistantFrame
