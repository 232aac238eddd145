// The pointer grab where there is no X11 display (the off-screen platform of
// the tests): nothing is confined, and a release is harmless. On a real
// display the canvas editor's X11 test drives it.
#include "screen/OvPointerGrab.h"

#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

TEST(PointerGrab, ConfinesNothingWithoutAnX11Display)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "on an X11 display";
    QWindow window;
    window.resize(200, 100);
    window.show();
    EXPECT_FALSE(OvPointerGrab::confine(&window, QRect(0, 0, 100, 100)));
    EXPECT_FALSE(OvPointerGrab::confine(QRect(0, 0, 100, 100)));
    EXPECT_FALSE(OvPointerGrab::confine(nullptr, QRect(0, 0, 100, 100)));
    EXPECT_FALSE(OvPointerGrab::isConfined());
    EXPECT_TRUE(OvPointerGrab::confinedTo().isEmpty());
    OvPointerGrab::release();
    EXPECT_FALSE(OvPointerGrab::isConfined());
}
