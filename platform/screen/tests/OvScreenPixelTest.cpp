// Without an X11 display no pixel can be read; the effect panels' suite
// reads real pixels on a private X display.
#include "screen/OvScreenPixel.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

TEST(ScreenPixel, NothingWhereTheScreensCannotBeRead)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "on an X11 display";
    EXPECT_FALSE(canPickScreenPixels());
    EXPECT_FALSE(pickScreenPixel(QPoint(10, 10)).isValid());
    EXPECT_FALSE(pickScreenPixel(QPoint(-5000, -5000)).isValid());
}
