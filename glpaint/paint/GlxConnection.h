#pragma once
// The X display connection of one renderer: the hidden window its main
// context draws into, and what the renderer asks about output windows
// (existence, size, visual). Each renderer opens its own connection and uses
// it from its render thread only; X errors are logged, never fatal.
#include <string>

struct _XDisplay;
struct __GLXFBConfigRec;

class GlxConnection {
public:
    GlxConnection() = default;
    ~GlxConnection();
    GlxConnection(const GlxConnection&) = delete;
    GlxConnection& operator=(const GlxConnection&) = delete;

    // Connects to the display named by DISPLAY; false (with lastError) when
    // there is none.
    bool open();
    void close();
    // Forgets the connection without closing it: closing frees the screen
    // data a context still current on another thread points at.
    void abandon();
    _XDisplay* display() const { return m_display; }

    // A never-shown 2 x 2 window titled "VevuDozo" (class
    // "CELLGLContextHideWindow") with the visual of the frame-buffer
    // configuration configId; 0 on failure.
    unsigned long createHiddenWindow(int configId);
    void destroyWindow(unsigned long window);

    // The window's size and visual id; false for a window that does not exist.
    bool windowGeometry(unsigned long window, int* width, int* height, unsigned long* visualId) const;

    // Waits for the server to handle every request sent; true when none of
    // them failed since the last call.
    bool syncWithoutErrors() const;

    const std::string& lastError() const { return m_lastError; }

    // The frame-buffer configuration of an id (GLX_FBCONFIG_ID), or null.
    static __GLXFBConfigRec* frameBufferConfig(_XDisplay* display, int configId);

private:
    _XDisplay* m_display = nullptr;
    unsigned long m_colormap = 0;
    mutable std::string m_lastError;
};
