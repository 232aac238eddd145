#include "screen/OvWindowDamage.h"

#include "screen/OvXcbConnection.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdlib>

OvWindowDamage::OvWindowDamage() = default;

OvWindowDamage::~OvWindowDamage()
{
    stop();
}

bool OvWindowDamage::watch(uint32_t window)
{
    stop();
    m_x = std::make_unique<OvXcbConnection>();
    if (!m_x->isOpen()) {
        m_x.reset();
        return false;
    }
    xcb_connection_t* connection = m_x->connection();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!extension || !extension->present) {
        m_x.reset();
        return false;
    }
    // The server speaks DAMAGE to a client only after it asked the version.
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    const uint32_t damage = xcb_generate_id(connection);
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_damage_create_checked(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY));
    if (error) {
        std::free(error);
        m_x.reset();
        return false;
    }
    m_damage = damage;
    m_notifyEvent = uint8_t(extension->first_event + XCB_DAMAGE_NOTIFY);
    m_unseen = true;
    return true;
}

void OvWindowDamage::stop()
{
    if (m_x && m_damage) {
        xcb_damage_destroy(m_x->connection(), m_damage);
        xcb_flush(m_x->connection());
    }
    m_damage = 0;
    m_x.reset();
}

bool OvWindowDamage::takeChanged()
{
    if (!m_damage)
        return true;
    xcb_connection_t* connection = m_x->connection();
    bool changed = m_unseen;
    m_unseen = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        if ((event->response_type & 0x7f) == m_notifyEvent)
            changed = true;
        std::free(event);
    }
    if (xcb_connection_has_error(connection)) {
        stop();
        return true;
    }
    if (changed) {
        // Emptied and confirmed before the caller copies: drawing after
        // this point raises the next notice, none is lost between.
        std::free(xcb_request_check(connection,
                                    xcb_damage_subtract_checked(connection, m_damage, XCB_NONE, XCB_NONE)));
    }
    return changed;
}
