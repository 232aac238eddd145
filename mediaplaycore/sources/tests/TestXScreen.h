#pragma once
// A private X display for the screen tests, and the few drawing calls they
// need on it: coloured rectangles on the screen, windows with a background
// colour, and extra monitors announced through XRandR.
#include "process/OvXvfbDisplay.h"

#include <cstdint>

struct xcb_connection_t;

class TestXScreen {
public:
    // Starts the display (one screen of that size) and points this process's
    // DISPLAY and XAUTHORITY at it.
    explicit TestXScreen(int width = 1920, int height = 1080);
    ~TestXScreen();
    bool ready() const { return m_connection != nullptr; }

    // Fills the rectangle of the screen with the colour 0xRRGGBB.
    void fill(int x, int y, int width, int height, uint32_t rgb);
    // A mapped window at that place, filled with the colour; 0 on failure.
    uint32_t createWindow(int x, int y, int width, int height, uint32_t rgb);
    void destroyWindow(uint32_t window);
    // Announces a monitor of that area (no output behind it); false when refused.
    bool addMonitor(const char* name, int x, int y, int width, int height);
    // Waits until the server has carried out every request so far.
    void sync();

private:
    OvXvfbDisplay m_display;
    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
};
