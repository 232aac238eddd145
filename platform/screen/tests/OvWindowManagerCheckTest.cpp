// A window manager is seen only while one announces itself through EWMH's
// check window on a private Xvfb display: none at first, one once a window
// names itself on the root and on itself, none again once that window is
// gone and the root's property is left behind. A compositing manager
// likewise, while it owns the first screen's compositing selection.
#include "screen/OvWindowManagerCheck.h"
#include "screen/OvXcbConnection.h"

#include "process/OvXvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace WindowManagerCheckTest {

// $DISPLAY and $XAUTHORITY pointed at the private display for the test.
class DisplayEnvironment
{
public:
    explicit DisplayEnvironment(const OvXvfbDisplay &display)
        : m_display(qgetenv("DISPLAY")), m_authority(qgetenv("XAUTHORITY"))
    {
        qputenv("DISPLAY", display.displayName().toLocal8Bit());
        qputenv("XAUTHORITY", display.authorityFile().toLocal8Bit());
    }
    ~DisplayEnvironment()
    {
        qputenv("DISPLAY", m_display);
        qputenv("XAUTHORITY", m_authority);
    }

private:
    QByteArray m_display;
    QByteArray m_authority;
};

xcb_atom_t checkAtom(xcb_connection_t *connection)
{
    const char *name = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

void nameCheckWindow(xcb_connection_t *connection, xcb_window_t on, xcb_window_t named)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, on, checkAtom(connection), XCB_ATOM_WINDOW, 32, 1, &named);
}

} // namespace WindowManagerCheckTest

TEST(WindowManagerCheck, SeenOnlyWhileAManagerAnnouncesItself)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(640, 480, 24)) << display.lastError().toStdString();
    WindowManagerCheckTest::DisplayEnvironment pointed(display);
    // Held open throughout: an X server resets when its last client leaves,
    // and a client connecting during that reset is turned away.
    OvXcbConnection keeper;
    ASSERT_TRUE(keeper.isOpen());
    EXPECT_FALSE(OvWindowManagerCheck::isRunning()) << "a bare X server";

    OvXcbConnection manager;
    ASSERT_TRUE(manager.isOpen());
    xcb_connection_t *connection = manager.connection();
    const xcb_window_t check = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, check, manager.root(), -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    WindowManagerCheckTest::nameCheckWindow(connection, manager.root(), check);
    WindowManagerCheckTest::nameCheckWindow(connection, check, check);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    EXPECT_TRUE(OvWindowManagerCheck::isRunning());

    xcb_destroy_window(connection, check);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    EXPECT_FALSE(OvWindowManagerCheck::isRunning()) << "the property of a manager that is gone";
}

TEST(WindowManagerCheck, CompositingIsSeenOnlyWhileACompositorOwnsTheScreensSelection)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(640, 480, 24)) << display.lastError().toStdString();
    WindowManagerCheckTest::DisplayEnvironment pointed(display);
    // A loaded machine now and then refused the first connection to a
    // server just started: the answers below are only read once one opens.
    std::unique_ptr<OvXcbConnection> compositor;
    for (int attempt = 0; attempt < 100 && !(compositor && compositor->isOpen()); ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        compositor = std::make_unique<OvXcbConnection>();
    }
    ASSERT_TRUE(compositor->isOpen());
    EXPECT_FALSE(OvWindowManagerCheck::isCompositing()) << "a bare X server";

    // A compositor announces itself by owning _NET_WM_CM_S0 with a window.
    xcb_connection_t *connection = compositor->connection();
    const char *name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    ASSERT_NE(reply, nullptr);
    const xcb_atom_t selection = reply->atom;
    std::free(reply);
    const xcb_window_t owner = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, owner, compositor->root(), -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(connection, owner, selection, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    EXPECT_TRUE(OvWindowManagerCheck::isCompositing());

    xcb_destroy_window(connection, owner);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    EXPECT_FALSE(OvWindowManagerCheck::isCompositing()) << "the owner is gone";
}
