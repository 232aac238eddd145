#include "screen/OvScreenGrabber.h"

#include "screen/OvXcbConnection.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace {
constexpr uint32_t kAllPlanes = ~0u;

bool isFourBytesAPixel(xcb_connection_t* connection, uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data->bits_per_pixel == 32;
    return false;
}

OvScreenRect intersect(const OvScreenRect& a, const OvScreenRect& b)
{
    OvScreenRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}
} // namespace

OvScreenGrabber::OvScreenGrabber() = default;

OvScreenGrabber::~OvScreenGrabber()
{
    close();
}

bool OvScreenGrabber::fail(const std::string& why)
{
    m_error = why;
    close();
    return false;
}

bool OvScreenGrabber::open(uint32_t window, const OvScreenRect& area)
{
    close();
    if (area.width() < 1 || area.height() < 1)
        return fail("empty capture area");
    m_x = std::make_unique<OvXcbConnection>();
    if (!m_x->isOpen())
        return fail("no X display");
    m_drawable = window ? window : m_x->root();
    m_area = area;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(m_x->connection(), xcb_get_geometry(m_x->connection(), m_drawable), nullptr);
    if (!geometry)
        return fail("no such window");
    const bool depthOk = (geometry->depth == 24 || geometry->depth == 32)
                         && isFourBytesAPixel(m_x->connection(), geometry->depth);
    std::free(geometry);
    if (!depthOk)
        return fail("only 24- and 32-bit displays can be captured");
    if (!attachSharedMemory())
        m_error = "shared-memory images are not available; pictures come through the connection";
    return true;
}

bool OvScreenGrabber::attachSharedMemory()
{
    xcb_connection_t* connection = m_x->connection();
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!shm || !shm->present)
        return false;
    const size_t bytes = size_t(m_area.width()) * 4 * size_t(m_area.height());
    m_sharedId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (m_sharedId < 0)
        return false;
    void* address = shmat(m_sharedId, nullptr, 0);
    m_segment = xcb_generate_id(connection);
    xcb_generic_error_t* error =
        address == reinterpret_cast<void*>(-1)
            ? nullptr
            : xcb_request_check(connection, xcb_shm_attach_checked(connection, m_segment, uint32_t(m_sharedId), 0));
    // The server holds its own attachment now; the segment goes away with the last one.
    shmctl(m_sharedId, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1) || error) {
        std::free(error);
        if (address != reinterpret_cast<void*>(-1))
            shmdt(address);
        m_sharedId = -1;
        m_segment = 0;
        return false;
    }
    m_shared = static_cast<uint8_t*>(address);
    return true;
}

bool OvScreenGrabber::shareSegment(int systemId, uint8_t* mapped, size_t bytes)
{
    if (!m_x || systemId < 0 || !mapped || bytes == 0)
        return false;
    xcb_connection_t* connection = m_x->connection();
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!shm || !shm->present)
        return false;
    if (m_target.segment)
        detachShared(m_target.segment);
    m_target = {};
    const uint32_t segment = xcb_generate_id(connection);
    xcb_generic_error_t* error =
        xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, uint32_t(systemId), 0));
    if (error) {
        std::free(error);
        return false;
    }
    m_target = {segment, mapped, bytes};
    return true;
}

bool OvScreenGrabber::inSharedTarget(const uint8_t* target, int32_t targetStride, const OvScreenRect& part) const
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(m_target.mapped);
    const uintptr_t at = reinterpret_cast<uintptr_t>(target);
    if (!m_target.segment || at < start || targetStride != part.width() * 4)
        return false;
    const size_t offset = at - start;
    const size_t rows = size_t(targetStride) * size_t(part.height());
    return offset % 4 == 0 && offset <= UINT32_MAX && offset <= m_target.bytes && rows <= m_target.bytes - offset;
}

bool OvScreenGrabber::grab(uint8_t* target, int32_t targetStride)
{
    if (!m_x)
        return false;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(m_x->connection(), xcb_get_geometry(m_x->connection(), m_drawable), nullptr);
    if (!geometry)
        return false;
    const int32_t width = geometry->width, height = geometry->height;
    std::free(geometry);
    return grab(target, targetStride, width, height);
}

bool OvScreenGrabber::grab(uint8_t* target, int32_t targetStride, int32_t drawableWidth, int32_t drawableHeight)
{
    if (!m_x || !target || targetStride < m_area.width() * 4)
        return false;
    const OvScreenRect bounds{0, 0, drawableWidth, drawableHeight};
    const OvScreenRect part = intersect(m_area, bounds);
    if (part.width() < m_area.width() || part.height() < m_area.height())
        for (int32_t row = 0; row < m_area.height(); ++row)
            std::memset(target + size_t(row) * size_t(targetStride), 0, size_t(m_area.width()) * 4);
    if (part.width() == 0 || part.height() == 0)
        return true;
    uint8_t* at = target + size_t(part.top - m_area.top) * size_t(targetStride) + size_t(part.left - m_area.left) * 4;
    return grabPart(part, at, targetStride);
}

bool OvScreenGrabber::grabPart(const OvScreenRect& part, uint8_t* target, int32_t targetStride)
{
    xcb_connection_t* connection = m_x->connection();
    const size_t rowBytes = size_t(part.width()) * 4;
    if (inSharedTarget(target, targetStride, part)) {
        // The server writes the rows where they belong before it answers.
        auto* reply = xcb_shm_get_image_reply(
            connection,
            xcb_shm_get_image(connection, m_drawable, int16_t(part.left), int16_t(part.top), uint16_t(part.width()),
                              uint16_t(part.height()), kAllPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP, m_target.segment,
                              uint32_t(target - m_target.mapped)),
            nullptr);
        const bool ok = reply && reply->size >= rowBytes * size_t(part.height());
        std::free(reply);
        return ok;
    }
    const uint8_t* rows = nullptr;
    void* reply = nullptr;
    if (m_shared) {
        reply = xcb_shm_get_image_reply(
            connection,
            xcb_shm_get_image(connection, m_drawable, int16_t(part.left), int16_t(part.top), uint16_t(part.width()),
                              uint16_t(part.height()), kAllPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment, 0),
            nullptr);
        rows = m_shared;
    } else {
        auto* image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_drawable, int16_t(part.left), int16_t(part.top),
                          uint16_t(part.width()), uint16_t(part.height()), kAllPlanes),
            nullptr);
        if (image && size_t(xcb_get_image_data_length(image)) >= rowBytes * size_t(part.height()))
            rows = xcb_get_image_data(image);
        reply = image;
    }
    const bool ok = reply && rows;
    for (int32_t row = 0; ok && row < part.height(); ++row)
        std::memcpy(target + size_t(row) * size_t(targetStride), rows + size_t(row) * rowBytes, rowBytes);
    std::free(reply);
    return ok;
}

void OvScreenGrabber::detachShared(uint32_t segment)
{
    // Waited for: the owner's segment is removed only by the last of its
    // attachments to go, and the server's must be gone by then.
    std::free(xcb_request_check(m_x->connection(), xcb_shm_detach_checked(m_x->connection(), segment)));
}

void OvScreenGrabber::close()
{
    if (m_x && m_segment)
        xcb_shm_detach(m_x->connection(), m_segment);
    if (m_x && m_target.segment)
        detachShared(m_target.segment);
    m_target = {};
    if (m_x)
        xcb_flush(m_x->connection());
    if (m_shared)
        shmdt(m_shared);
    m_shared = nullptr;
    m_sharedId = -1;
    m_segment = 0;
    m_x.reset();
    m_drawable = 0;
}
