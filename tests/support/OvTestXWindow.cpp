#include "support/OvTestXWindow.h"

#include <chrono>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

OvTestXWindow::OvTestXWindow(int width, int height) : m_width(width), m_height(height)
{
    // A server that just lost its last client resets and turns connections
    // away for a moment.
    for (int attempt = 0; attempt < 20 && !m_display; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m_display = XOpenDisplay(nullptr);
    }
    if (!m_display)
        return;
    // Test windows of programs run side by side all open at the top-left
    // corner of the screen; the server keeps what each shows even where
    // another covers it, so a grab reads the window's own picture.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0;
    attributes.backing_store = Always;
    const int screen = DefaultScreen(m_display);
    m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), 0, 0, unsigned(width), unsigned(height), 0,
                             DefaultDepth(m_display, screen), InputOutput, DefaultVisual(m_display, screen),
                             CWBackPixel | CWBackingStore, &attributes);
    XMapWindow(m_display, m_window);
    XSync(m_display, False);
}

OvTestXWindow::~OvTestXWindow()
{
    if (m_window)
        XDestroyWindow(m_display, m_window);
    if (m_display)
        XCloseDisplay(m_display);
}

std::vector<uint32_t> OvTestXWindow::grab() const
{
    std::vector<uint32_t> pixels;
    if (!m_window)
        return pixels;
    XSync(m_display, False);
    XImage* image = XGetImage(m_display, m_window, 0, 0, unsigned(m_width), unsigned(m_height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.resize(size_t(m_width) * m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            pixels[size_t(y) * m_width + x] = 0xFF000000u | uint32_t(XGetPixel(image, x, y) & 0xFFFFFFu);
    XDestroyImage(image);
    return pixels;
}
