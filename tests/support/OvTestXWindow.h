#pragma once
// A real X window on the test display (DISPLAY), with its own connection,
// for tests of what renderers present; and a look at what it shows.
#include <cstdint>
#include <vector>

struct _XDisplay;

class OvTestXWindow {
public:
    OvTestXWindow(int width, int height);
    ~OvTestXWindow();
    OvTestXWindow(const OvTestXWindow&) = delete;
    OvTestXWindow& operator=(const OvTestXWindow&) = delete;

    bool isValid() const { return m_window != 0; }
    unsigned long id() const { return m_window; }
    // The window's pixels as 0xFFRRGGBB, top row first (from the server).
    std::vector<uint32_t> grab() const;

private:
    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    int m_width;
    int m_height;
};
