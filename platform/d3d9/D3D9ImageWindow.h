#pragma once
// A present target without a desktop: keeps the last presented picture and
// lets tests and head-less stations set what a window would report.
#include "d3d9/D3D9PresentWindow.h"

#include <atomic>
#include <mutex>

class D3D9ImageWindow : public D3D9PresentWindow {
public:
    D3D9ImageWindow(int width, int height) : m_width(width), m_height(height) {}

    QSize clientSize() const override { return QSize(m_width.load(), m_height.load()); }
    bool isVisible() const override { return m_visible.load(); }
    bool isScrolledAway() const override { return m_scrolledAway.load(); }
    bool isMinimized() const override { return m_minimized.load(); }
    double refreshRate() const override { return m_refreshRate.load(); }
    void present(const QImage& picture) override;

    void setClientSize(int width, int height) { m_width = width; m_height = height; }
    void setVisible(bool on) { m_visible = on; }
    void setScrolledAway(bool on) { m_scrolledAway = on; }
    void setMinimized(bool on) { m_minimized = on; }
    void setRefreshRate(double hz) { m_refreshRate = hz; }
    int presentCount() const { return m_presents.load(); }
    QImage picture() const;

private:
    std::atomic<int> m_width;
    std::atomic<int> m_height;
    std::atomic<bool> m_visible{true};
    std::atomic<bool> m_scrolledAway{false};
    std::atomic<bool> m_minimized{false};
    std::atomic<double> m_refreshRate{0.0};
    std::atomic<int> m_presents{0};
    mutable std::mutex m_mutex;
    QImage m_picture;
};
