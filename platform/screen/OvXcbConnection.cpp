#include "screen/OvXcbConnection.h"

#include <cstdlib>
#include <cstring>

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

xcb_atom_t OvXcbConnection::atom(const char* name) const
{
    if (!m_connection)
        return XCB_ATOM_NONE;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 1, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

std::vector<uint32_t> OvXcbConnection::cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                                 uint32_t maxValues) const
{
    std::vector<uint32_t> values;
    if (!m_connection || property == XCB_ATOM_NONE)
        return values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, maxValues), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        values.assign(data, data + count);
    }
    std::free(reply);
    return values;
}
