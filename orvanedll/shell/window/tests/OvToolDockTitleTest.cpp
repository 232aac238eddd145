// The title of a diagnostic tool's floating dock is readable under the
// program's own style sheet. On X the dock draws its title band itself (the
// window manager gives it none), so this runs on a private Xvfb display.
#include "shell/tests/OvWindowTestSupport.h"
#include "support/OvImageCompare.h"
#include "support/OvXvfbChildRun.h"

#include "shell/OvShellStyleSheets.h"
#include "shell/window/OrvaneWindow.h"

#include <QApplication>
#include <QDockWidget>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

TEST(ToolDockTitle, TheTitleBandOfAToolDockIsReadable)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("ToolDockTitleChild.*"), 1920, 1080, {});
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

// Runs only inside the display the parent started.
TEST(ToolDockTitleChild, DISABLED_OnThisScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    useTestSettingsRoot();
    qApp->setStyleSheet(loadApplicationStyleSheet());
    OrvaneWindow window;
    window.show();
    window.showAutomaticTesting();
    QDockWidget *dock = window.automaticTestingDock();
    ASSERT_TRUE(dock);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock, 5000));
    // The band above the content, inside the dock's frame.
    const int frame = dock->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, dock) + 1;
    const QRect band(frame, frame, dock->width() / 4, dock->widget()->y() - 2 * frame);
    ASSERT_GT(band.height(), 8) << "the dock draws its own title band";
    EXPECT_GE(OvTest::strongestContrast(dock->grab(band).toImage()), 4.5);
}
