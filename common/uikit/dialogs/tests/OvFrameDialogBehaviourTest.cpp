#include "OvShadowPolicyScope.h"
#include "dialogs/OvFrameDialog.h"

#include "support/OvDialogAutoAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

using FD = OvFrameDialog;

struct Mouse
{
    OvFrameDialog *frame;

    void send(QEvent::Type type, const QPoint &pos, Qt::MouseButtons held, Qt::MouseButton button = Qt::NoButton)
    {
        QMouseEvent event(type, pos, frame->mapToGlobal(pos), button, held, Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    }
    void hover(const QPoint &p) { send(QEvent::MouseMove, p, Qt::NoButton); }
    void press(const QPoint &p) { send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    // A drag to a global position.
    void dragTo(const QPoint &global)
    {
        QMouseEvent event(QEvent::MouseMove, frame->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    }
    void release(const QPoint &p) { send(QEvent::MouseButtonRelease, p, Qt::NoButton, Qt::LeftButton); }
    void doubleClick(const QPoint &p) { send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton); }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(frame, &event);
    }
    Qt::CursorShape cursor() const { return frame->cursor().shape(); }
};

// Runs a frame around a 300 x 200 widget modally and hands the live wrapper
// and frame to `during`; the run ends with "close" afterwards.
void runFrame(FD::ResizeFlags flags, bool maxEnable, const std::function<void(QWidget *, Mouse &)> &during)
{
    auto *body = new QWidget;
    body->resize(300, 200);
    RECT margins{20, 26, 20, 26};
    OvFrameDialog frame(QStringLiteral("窗口"), body, nullptr, FD::Ok, FD::Ok, flags, maxEnable, margins);
    OvDialogAutoAnswer answer;
    answer.run([&](QWidget *wrapper) {
        Mouse mouse{&frame};
        during(wrapper, mouse);
        OvDialogAutoAnswer::click(wrapper, QStringLiteral("close"));
    });
    frame.exec();
    EXPECT_EQ(answer.timedOut(), 0);
}

struct EdgeCase
{
    int flags;
    const char *where;
    Qt::CursorShape cursor;
};

void PrintTo(const EdgeCase &c, std::ostream *os)
{
    *os << "flags" << c.flags << "_" << c.where;
}

QPoint edgePoint(const QSize &s, const std::string &where)
{
    const int r = s.width() - 1, b = s.height() - 1, mx = s.width() / 2, my = s.height() / 2;
    if (where == "right") return {r, my};
    if (where == "left") return {0, my};
    if (where == "top") return {mx, 0};
    if (where == "bottom") return {mx, b};
    if (where == "bottomRight") return {r, b};
    if (where == "topRight") return {r, 1};
    if (where == "title") return {mx, 14};
    return {mx, my};
}

class FrameEdges : public ::testing::TestWithParam<EdgeCase>
{};

TEST_P(FrameEdges, OnlyAllowedEdgesReact)
{
    runFrame(FD::ResizeFlags(GetParam().flags), false, [&](QWidget *, Mouse &mouse) {
        mouse.hover(edgePoint(mouse.frame->size(), "body"));
        mouse.hover(edgePoint(mouse.frame->size(), GetParam().where));
        EXPECT_EQ(mouse.cursor(), GetParam().cursor);
        mouse.leave();
        EXPECT_EQ(mouse.cursor(), Qt::ArrowCursor);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Strips, FrameEdges,
    ::testing::Values(EdgeCase{10, "right", Qt::SizeHorCursor}, EdgeCase{10, "bottom", Qt::SizeVerCursor},
                      EdgeCase{10, "bottomRight", Qt::SizeFDiagCursor}, EdgeCase{10, "left", Qt::ArrowCursor},
                      EdgeCase{10, "top", Qt::ArrowCursor}, EdgeCase{15, "topRight", Qt::SizeBDiagCursor},
                      EdgeCase{15, "left", Qt::SizeHorCursor}, EdgeCase{0, "right", Qt::ArrowCursor},
                      EdgeCase{0, "bottomRight", Qt::ArrowCursor}, EdgeCase{15, "title", Qt::ArrowCursor}));

TEST(FrameBehaviour, EnteringTheButtonRowResetsTheCursor)
{
    runFrame(FD::ResizeFlags(15), false, [](QWidget *, Mouse &mouse) {
        mouse.hover(edgePoint(mouse.frame->size(), "right"));
        EXPECT_EQ(mouse.cursor(), Qt::SizeHorCursor);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(mouse.frame->findChild<QFrame *>(QStringLiteral("buttonGroup")), &enter);
        EXPECT_EQ(mouse.cursor(), Qt::ArrowCursor);
    });
}

TEST(FrameBehaviour, TitleDragMovesTheWrapperWithTheGrabPoint)
{
    // The shadow is drawn as where a compositor runs.
    const OvShadowPolicyScope shadows(OvFrameDialog::ShadowPolicy::Always);
    runFrame(FD::ResizeFlags(10), false, [](QWidget *wrapper, Mouse &mouse) {
        const QPoint grab(60, 14);
        mouse.hover(grab);
        mouse.press(grab);
        mouse.dragTo(QPoint(400, 300));
        EXPECT_EQ(wrapper->pos(), QPoint(400, 300) - grab - QPoint(18, 18));
        mouse.dragTo(QPoint(420, 330));
        EXPECT_EQ(wrapper->pos(), QPoint(420, 330) - grab - QPoint(18, 18));
        mouse.release(mouse.frame->mapFromGlobal(QPoint(420, 330)));
    });
}

TEST(FrameBehaviour, RightEdgeDragResizesTheWrapper)
{
    // The shadow is drawn as where a compositor runs.
    const OvShadowPolicyScope shadows(OvFrameDialog::ShadowPolicy::Always);
    runFrame(FD::ResizeFlags(10), false, [](QWidget *wrapper, Mouse &mouse) {
        const QPoint edge = edgePoint(mouse.frame->size(), "right");
        mouse.hover(edge);
        mouse.press(edge);
        const QPoint g = mouse.frame->mapToGlobal(edge) + QPoint(50, 0);
        mouse.dragTo(g);
        EXPECT_EQ(wrapper->geometry().right(), g.x() + 18);
        // Still resizing while the button is held, even over the body.
        mouse.dragTo(g + QPoint(-20, 0));
        EXPECT_EQ(wrapper->geometry().right(), g.x() - 20 + 18);
        EXPECT_EQ(mouse.cursor(), Qt::SizeHorCursor);
    });
}

TEST(FrameBehaviour, LeftEdgeStopsAtTheMinimumWidth)
{
    runFrame(FD::ResizeFlags(15), false, [](QWidget *wrapper, Mouse &mouse) {
        const QRect before = wrapper->geometry();
        const QPoint edge = edgePoint(mouse.frame->size(), "left");
        mouse.hover(edge);
        mouse.press(edge);
        mouse.dragTo(QPoint(before.right() + 100, mouse.frame->mapToGlobal(edge).y()));
        EXPECT_EQ(wrapper->geometry().left(), before.right() - wrapper->minimumWidth());
        EXPECT_EQ(wrapper->geometry().right(), before.right());
    });
}

TEST(FrameBehaviour, DoubleClickOnTheTitleMaximisesOnlyWithMax)
{
    // The shadow is drawn as where a compositor runs.
    const OvShadowPolicyScope shadows(OvFrameDialog::ShadowPolicy::Always);
    runFrame(FD::ResizeFlags(10), false, [](QWidget *wrapper, Mouse &mouse) {
        mouse.doubleClick(QPoint(60, 14));
        EXPECT_FALSE(wrapper->isMaximized());
        EXPECT_FALSE(mouse.frame->isMaximized());
    });
    runFrame(FD::ResizeFlags(10), true, [](QWidget *wrapper, Mouse &mouse) {
        const QRect normal = wrapper->geometry();
        auto *max = mouse.frame->findChild<QAbstractButton *>(QStringLiteral("max"));
        mouse.doubleClick(QPoint(60, 14));
        QApplication::processEvents();
        EXPECT_TRUE(wrapper->isMaximized());
        EXPECT_TRUE(mouse.frame->isMaximized());
        EXPECT_EQ(wrapper->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
        EXPECT_EQ(max->toolTip(), QStringLiteral("还原"));
        EXPECT_EQ(mouse.frame->normalGeometry(), normal);
        mouse.doubleClick(QPoint(60, 14));
        QApplication::processEvents();
        EXPECT_FALSE(wrapper->isMaximized());
        EXPECT_EQ(wrapper->geometry(), normal);
        EXPECT_EQ(wrapper->layout()->contentsMargins(), QMargins(18, 18, 18, 18));
        EXPECT_EQ(max->toolTip(), QStringLiteral("最大化"));
    });
}

TEST(FrameBehaviour, DraggingAMaximisedTitleRestoresFirst)
{
    // The shadow is drawn as where a compositor runs.
    const OvShadowPolicyScope shadows(OvFrameDialog::ShadowPolicy::Always);
    runFrame(FD::ResizeFlags(10), true, [](QWidget *wrapper, Mouse &mouse) {
        const QRect normal = wrapper->geometry();
        mouse.doubleClick(QPoint(60, 14));
        QApplication::processEvents();
        ASSERT_TRUE(wrapper->isMaximized());
        const int maxWidth = mouse.frame->width();
        const QPoint grab(maxWidth / 2, 14);
        mouse.hover(grab);
        mouse.press(grab);
        const QPoint g = mouse.frame->mapToGlobal(grab) + QPoint(0, 5);
        mouse.dragTo(g);
        QApplication::processEvents();
        EXPECT_FALSE(mouse.frame->isMaximized());
        EXPECT_FALSE(wrapper->isMaximized());
        EXPECT_EQ(wrapper->size(), normal.size());
        // The next drag moves the restored wrapper with the scaled grab point.
        const int scaledX = normal.width() * g.x() / maxWidth;
        const QPoint next = g + QPoint(30, 40);
        mouse.dragTo(next);
        EXPECT_EQ(wrapper->pos(), next - QPoint(scaledX, 14) - QPoint(18, 18));
    });
}

TEST(FrameBehaviour, ModelessFrameMovesItself)
{
    auto *frame = new OvFrameDialog;
    frame->addButtons(FD::Ok);
    frame->resize(300, 200);
    frame->show();
    frame->move(100, 100);
    Mouse mouse{frame};
    mouse.hover(QPoint(60, 14));
    mouse.press(QPoint(60, 14));
    mouse.dragTo(QPoint(300, 250));
    EXPECT_EQ(frame->pos(), QPoint(300, 250) - QPoint(60, 14));
    // Resizing a modeless frame follows the cursor exactly (no shadow margin).
    mouse.release(frame->mapFromGlobal(QPoint(300, 250)));
    const QPoint edge(frame->width() - 1, 100);
    mouse.hover(edge);
    mouse.press(edge);
    mouse.dragTo(frame->mapToGlobal(edge) + QPoint(40, 0));
    EXPECT_EQ(frame->geometry().right(), frame->mapToGlobal(QPoint(0, 0)).x() + frame->width() - 1);
    EXPECT_EQ(frame->width(), 340);
    delete frame;
}

} // namespace
