// Without an X display there is neither a pointer nor a window under it;
// the region picker's X11 test covers a real display.
#include "screen/OvWindowUnderCursor.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(WindowUnderCursor, NothingWithoutAnX11Display)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb") || std::getenv("DISPLAY"))
        GTEST_SKIP() << "on an X11 display";
    int32_t x = -1, y = -1;
    EXPECT_FALSE(OvWindowUnderCursor::cursorPosition(&x, &y));
    uint32_t window = 7;
    OvScreenRect rect;
    EXPECT_FALSE(OvWindowUnderCursor::topWindowAt(10, 10, 0, &window, &rect));
    EXPECT_EQ(window, 7u);
}
