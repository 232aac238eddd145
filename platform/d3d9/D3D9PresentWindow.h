#pragma once
// What a swap chain presents into: a window of the desktop or an image
// window that only keeps the picture. Every query is safe from the render
// thread.
#include <QImage>
#include <QSize>

class D3D9PresentWindow {
public:
    virtual ~D3D9PresentWindow() = default;
    virtual QSize clientSize() const = 0;
    virtual bool isVisible() const = 0;
    // True when the window lies wholly above or below its third ancestor
    // (scrolled out of its scroll area).
    virtual bool isScrolledAway() const = 0;
    // True when its top-level window is minimised.
    virtual bool isMinimized() const = 0;
    // Refreshes per second of the display the window is on; 0 when unknown
    // (the adapter's display mode counts then).
    virtual double refreshRate() const { return 0.0; }
    // Takes the presented picture (32-bit, alpha ignored).
    virtual void present(const QImage& picture) = 0;
};
