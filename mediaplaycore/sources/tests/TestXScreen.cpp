#include "TestXScreen.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdlib>
#include <cstring>

TestXScreen::TestXScreen(int width, int height)
{
    if (!OvXvfbDisplay::isAvailable() || !m_display.start(width, height, 24))
        return;
    qputenv("DISPLAY", m_display.displayName().toUtf8());
    qputenv("XAUTHORITY", m_display.authorityFile().toUtf8());
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

TestXScreen::~TestXScreen()
{
    if (m_connection)
        xcb_disconnect(m_connection);
    m_display.stop();
}

void TestXScreen::sync()
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void TestXScreen::fill(int x, int y, int width, int height, uint32_t rgb)
{
    const xcb_gcontext_t gc = xcb_generate_id(m_connection);
    const uint32_t values[] = {rgb};
    xcb_create_gc(m_connection, gc, m_root, XCB_GC_FOREGROUND, values);
    const xcb_rectangle_t area{int16_t(x), int16_t(y), uint16_t(width), uint16_t(height)};
    xcb_poly_fill_rectangle(m_connection, m_root, gc, 1, &area);
    xcb_free_gc(m_connection, gc);
    sync();
}

uint32_t TestXScreen::createWindow(int x, int y, int width, int height, uint32_t rgb)
{
    const xcb_window_t window = xcb_generate_id(m_connection);
    const uint32_t values[] = {rgb, 1};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, int16_t(x), int16_t(y), uint16_t(width),
                      uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(m_connection, window);
    sync();
    return window;
}

void TestXScreen::destroyWindow(uint32_t window)
{
    xcb_destroy_window(m_connection, window);
    sync();
}

bool TestXScreen::addMonitor(const char* name, int x, int y, int width, int height)
{
    // Monitors are an XRandR 1.5 request: the connection says it speaks 1.5 first.
    std::free(xcb_randr_query_version_reply(m_connection, xcb_randr_query_version(m_connection, 1, 5), nullptr));
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!atom)
        return false;
    // Sent by hand: the library's own call for this request is malformed here (the server answers BadLength).
    struct {
        uint8_t major, minor;
        uint16_t length;
        uint32_t window;
        xcb_randr_monitor_info_t info;
    } request{};
    request.window = m_root;
    request.info.name = atom->atom;
    request.info.x = int16_t(x);
    request.info.y = int16_t(y);
    request.info.width = uint16_t(width);
    request.info.height = uint16_t(height);
    request.info.width_in_millimeters = uint32_t(width / 4);
    request.info.height_in_millimeters = uint32_t(height / 4);
    std::free(atom);
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t protocol{1, &xcb_randr_id, XCB_RANDR_SET_MONITOR, 1};
    xcb_void_cookie_t cookie{xcb_send_request(m_connection, XCB_REQUEST_CHECKED, parts + 2, &protocol)};
    xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
    std::free(error);
    return error == nullptr;
}
