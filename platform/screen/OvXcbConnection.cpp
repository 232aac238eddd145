#include "screen/OvXcbConnection.h"

OvXcbConnection::OvXcbConnection()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (!m_connection || xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; screens.rem && i < screenNumber; ++i)
        xcb_screen_next(&screens);
    if (screens.rem)
        m_screen = screens.data;
}

OvXcbConnection::~OvXcbConnection()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}
