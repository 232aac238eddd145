// On a private X display: the damage watch says "changed" when its window
// was drawn on, and only then, once.
#include "screen/OvWindowDamage.h"

#include "process/OvXvfbDisplay.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace OvWindowDamageTest {

class PrivateScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OvXvfbDisplay::isAvailable() || !display.start(640, 480))
            GTEST_SKIP() << "no Xvfb for a private display";
        qputenv("DISPLAY", display.displayName().toLocal8Bit());
        qputenv("XAUTHORITY", display.authorityFile().toLocal8Bit());
        connection = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(connection));
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    }
    void TearDown() override
    {
        if (connection)
            xcb_disconnect(connection);
        display.stop();
    }

    uint32_t window(int x, int y, int width, int height, uint32_t rgb)
    {
        const uint32_t id = xcb_generate_id(connection);
        const uint32_t values[] = {rgb};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, id, screen->root, int16_t(x), int16_t(y),
                          uint16_t(width), uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL, values);
        xcb_map_window(connection, id);
        sync();
        return id;
    }
    // Repaints the whole window in a new background colour.
    void repaint(uint32_t target, uint32_t rgb)
    {
        const uint32_t values[] = {rgb};
        xcb_change_window_attributes(connection, target, XCB_CW_BACK_PIXEL, values);
        xcb_clear_area(connection, 0, target, 0, 0, 0, 0);
        sync();
    }
    void sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    // The notice travels on the watch's own connection: looked for a while.
    static bool changedWithin(OvWindowDamage &damage, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            if (damage.takeChanged())
                return true;
            QThread::msleep(10);
        } while (clock.elapsed() < ms);
        return false;
    }

    OvXvfbDisplay display;
    xcb_connection_t *connection = nullptr;
    xcb_screen_t *screen = nullptr;
};

TEST_F(PrivateScreen, ADamageWatchTellsDrawingOnItsWindowOnly)
{
    const uint32_t watched = window(10, 10, 200, 100, 0xff0000);
    const uint32_t other = window(300, 300, 100, 100, 0x00ff00);
    OvWindowDamage damage;
    ASSERT_TRUE(damage.watch(watched));
    EXPECT_TRUE(damage.takeChanged()) << "the first look knows nothing yet";
    EXPECT_FALSE(changedWithin(damage, 300)) << "nothing drawn since";

    struct Case
    {
        const char *what;
        uint32_t target;
        bool changed;
    };
    for (const Case &step : {Case{"drawing on another window", other, false},
                             Case{"drawing on the watched window", watched, true},
                             Case{"drawing on it again", watched, true},
                             Case{"drawing elsewhere once more", other, false}}) {
        repaint(step.target, 0x0000ff);
        EXPECT_EQ(changedWithin(damage, step.changed ? 3000 : 300), step.changed) << step.what;
        EXPECT_FALSE(changedWithin(damage, 100)) << step.what << ": told once";
    }
    EXPECT_FALSE(OvWindowDamage().watch(0xdead00)) << "no such window";
}

} // namespace OvWindowDamageTest
