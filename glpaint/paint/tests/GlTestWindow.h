#pragma once
// A real X window for swap-chain tests, shown on the test display, with its
// own connection; and a look at what it shows.
#include <cstdint>
#include <vector>

struct _XDisplay;

class GlTestWindow {
public:
    GlTestWindow(int width, int height);
    ~GlTestWindow();
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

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
