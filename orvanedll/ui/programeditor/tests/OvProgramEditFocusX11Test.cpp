// On a real X display, the program editing area ends a confinement of the
// pointer (the canvas editor's gesture grab) when it loses the focus. The
// case runs in a child of this program on a private Xvfb display.
#include "ui/programeditor/OvProgramEditWidget.h"

#include "support/OvXvfbChildRun.h"

#include "screen/OvPointerGrab.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

TEST(ProgramEditFocusOnX11, LosingTheFocusReleasesThePointer)
{
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("ProgramEditFocusOnX11.DISABLED_OnDisplay"), 1280, 800, QProcessEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

TEST(ProgramEditFocusOnX11, DISABLED_OnDisplay)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    QWidget window;
    window.setGeometry(50, 50, 1000, 640);
    auto *layout = new QVBoxLayout(&window);
    auto *panel = new OvProgramEditWidget;
    auto *other = new QLineEdit;
    layout->addWidget(panel);
    layout->addWidget(other);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    panel->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->hasFocus(); }, 5000));
    ASSERT_TRUE(OvPointerGrab::confine(window.windowHandle(), QRect(60, 60, 400, 300)));
    ASSERT_TRUE(OvPointerGrab::isConfined());
    other->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([] { return !OvPointerGrab::isConfined(); }, 5000));
}
