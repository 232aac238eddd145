// A free layout that keeps the pointer inside while a panel is dragged, on a
// real X display: the display's pointer grab holds the pointer inside the
// layout while the button is down, and it moves freely after the release.
// xdotool drives the system pointer; the case runs in a child of this
// program on a private Xvfb display and is skipped without xdotool.
#include "OvFreeLayoutTestSupport.h"
#include "support/OvXvfbChildRun.h"

#include "screen/OvPointerGrab.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace PointerGrabX11 {

bool xdotool(const QStringList& arguments)
{
    const int code = QProcess::execute(QStringLiteral("xdotool"), arguments);
    QTest::qWait(60);
    return code == 0;
}

bool pointerTo(const QPoint& at)
{
    return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
}

}  // namespace PointerGrabX11

TEST(FreeLayoutPointerGrabOnX11, APanelDragKeepsThePointerInsideTheLayout)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs xdotool";
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("FreeLayoutPointerGrabOnX11.DISABLED_OnDisplay"),
                                                 1280, 800, QProcessEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

TEST(FreeLayoutPointerGrabOnX11, DISABLED_OnDisplay)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    useTemporarySettings();
    OvConfiger::instance()->setConfigValue("WindowLayout", QString());
    OvFreeLayoutWidget layout(OvFreeLayoutWidget::LimitMouse | OvFreeLayoutWidget::RelativeRelayout);
    layout.setWindowFlags(Qt::FramelessWindowHint);
    layout.setGeometry(100, 80, 900, 600);
    OvFreeLayoutItem* panel = layout.addChild("媒体库", new QLabel("A"), placed(0.3, 0.3, 0.3, 0.4), placed(0, 0, 0.5, 1));
    layout.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&layout));
    layout.initialize();
    QTest::qWait(200);

    const QPoint grip = panel->mapToGlobal(QPoint(60, 12));
    ASSERT_TRUE(PointerGrabX11::pointerTo(grip));
    ASSERT_TRUE(PointerGrabX11::xdotool({"mousedown", "1"}));
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(PointerGrabX11::pointerTo(grip + QPoint(10 * step, 5 * step)));
    ASSERT_TRUE(QTest::qWaitFor([] { return OvPointerGrab::isConfined(); }, 5000));
    EXPECT_TRUE(panel->isPointerConfined());
    // Sent to the screen's corner, the pointer stops at the layout's.
    ASSERT_TRUE(PointerGrabX11::pointerTo(QPoint(5, 5)));
    EXPECT_EQ(QCursor::pos(), layout.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(PointerGrabX11::xdotool({"mouseup", "1"}));
    EXPECT_TRUE(QTest::qWaitFor([] { return !OvPointerGrab::isConfined(); }, 5000));
    ASSERT_TRUE(PointerGrabX11::pointerTo(QPoint(5, 5)));
    EXPECT_EQ(QCursor::pos(), QPoint(5, 5));
}
