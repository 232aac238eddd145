// The exported face of libGlPaint.so: the renderer, and what a player core on
// this platform needs besides it (pictures in place of module resources, a
// check that a GL context can be made at all, the draw counter).
#include "paint/COpenGlPaint.h"
#include "paint/GlPictureResources.h"
#include "paint/GlProbe.h"
#include "paint/GlWindowQuery.h"

#include <cstring>
#include <new>

#define OV_EXPORT extern "C" __attribute__((visibility("default")))

// The caller owns the renderer and ends it through the contract's destructor.
OV_EXPORT IVideoRender* glCreateRender()
{
    return new (std::nothrow) COpenGlPaint();
}

OV_EXPORT void glRegisterPictureResource(const void* module, int32_t resource, const uint8_t* data, size_t size)
{
    GlPictureResources::add(module, resource, data, size);
}

// A picture as RGBA rows (width x 4 bytes each, stride bytes apart), copied.
OV_EXPORT void glRegisterPicturePixels(const void* module, int32_t resource, const uint8_t* rgba, int32_t width,
                                       int32_t height, int32_t stride)
{
    GlPictureResources::addPixels(module, resource, rgba, width, height, stride);
}

// 1 when a GL context that can run the renderer's programs can be made on
// this display; otherwise 0 and why, in reason (at most size bytes with the
// terminating zero).
OV_EXPORT int glProbeContext(char* reason, int size)
{
    std::string why;
    const bool ok = GlProbe::canRender(&why);
    if (reason && size > 0) {
        std::strncpy(reason, why.c_str(), size_t(size) - 1);
        reason[size - 1] = '\0';
    }
    return ok ? 1 : 0;
}

OV_EXPORT uint32_t glDrawCount()
{
    return COpenGlPaint::drawCount();
}

// The client size of an output window (an X window id); 0 when it does not exist.
OV_EXPORT int glWindowClientSize(uintptr_t window, int32_t* width, int32_t* height)
{
    int w = 0, h = 0;
    if (!width || !height || !GlWindowQuery::clientSize(window, &w, &h))
        return 0;
    *width = w;
    *height = h;
    return 1;
}
