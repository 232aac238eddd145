#include "windowfilters/OvWindowStacking.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace WindowStackingTest {

// A shown window goes on top and back with the same native window, and
// stays shown: what presents into it keeps its target.
TEST(WindowStacking, OnTopAndBackKeepsTheShownWindowAndItsNativeWindow)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    const WId native = window.winId();
    for (bool onTop : {true, false, true, false}) {
        OvWindowStacking::setStaysOnTop(&window, onTop);
        EXPECT_EQ(window.winId(), native) << onTop;
        EXPECT_TRUE(window.isVisible()) << onTop;
        EXPECT_EQ(bool(window.windowFlags() & Qt::WindowStaysOnTopHint), onTop);
        ASSERT_NE(window.windowHandle(), nullptr);
        EXPECT_EQ(bool(window.windowHandle()->flags() & Qt::WindowStaysOnTopHint), onTop);
    }
}

// A window not made yet takes the flag and shows with it.
TEST(WindowStacking, AWindowNotMadeYetTakesTheFlag)
{
    QWidget window;
    OvWindowStacking::setStaysOnTop(&window, true);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window.isVisible());
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_TRUE(window.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

} // namespace WindowStackingTest
