#pragma once
// Copies one area of the X screen, or of one window, again and again into
// memory as BGRX rows. The picture travels through a shared-memory image
// (MIT-SHM) when the server offers it, else through the X connection. Parts
// of the area outside the screen or window come out black.
#include "screen/OvScreenRect.h"

#include <cstdint>
#include <memory>
#include <string>

class OvXcbConnection;

class OvScreenGrabber {
public:
    OvScreenGrabber();
    ~OvScreenGrabber();

    // window 0 means the whole screen; the area is in that window's coordinates.
    // False without a display, for a window that does not exist, an empty area
    // or a screen that is not 24 or 32 bits deep.
    bool open(uint32_t window, const OvScreenRect& area);
    void close();
    // Writes area.height() rows of area.width() x 4 bytes, targetStride apart.
    bool grab(uint8_t* target, int32_t targetStride);
    // The same for a drawable the caller has just measured: one request fewer.
    bool grab(uint8_t* target, int32_t targetStride, int32_t drawableWidth, int32_t drawableHeight);

    // Lets the X server write grabs straight into a System V segment of this
    // process (mapped at `mapped`, `bytes` long; it needs write access to
    // it) until close, which has the server detach it before it returns
    // (the owner's last detach removes a segment only when no one else,
    // the server included, still holds it). A grab whose rows lie in it
    // back to back (targetStride = area.width() x 4) from an offset of
    // whole 4 bytes is then one request with no copy here. False when the
    // server cannot attach it; grabs then copy as before.
    bool shareSegment(int systemId, uint8_t* mapped, size_t bytes);
    bool sharesSegment() const { return m_target.segment != 0; }

    bool usesSharedMemory() const { return m_sharedId >= 0; }
    const std::string& lastError() const { return m_error; }

    OvScreenGrabber(const OvScreenGrabber&) = delete;
    OvScreenGrabber& operator=(const OvScreenGrabber&) = delete;

private:
    bool attachSharedMemory();
    bool grabPart(const OvScreenRect& part, uint8_t* target, int32_t targetStride);
    // True when the server can write `part`'s rows at `target` itself.
    void detachShared(uint32_t segment);
    bool inSharedTarget(const uint8_t* target, int32_t targetStride, const OvScreenRect& part) const;
    bool fail(const std::string& why);

    std::unique_ptr<OvXcbConnection> m_x;
    uint32_t m_drawable = 0;
    OvScreenRect m_area;
    int m_sharedId = -1;
    uint8_t* m_shared = nullptr;
    uint32_t m_segment = 0;
    struct SharedTarget {
        uint32_t segment = 0;
        uint8_t* mapped = nullptr;
        size_t bytes = 0;
    } m_target;
    std::string m_error;
};
