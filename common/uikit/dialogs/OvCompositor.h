#pragma once
// Whether the windowing system composes translucent windows, so that a
// window's transparent pixels show what lies behind it. On X11 that is the
// case while a compositing manager owns the _NET_WM_CM_S<screen> selection
// (the X platform follows that selection); Wayland always composes; the
// off-screen and frame-buffer platforms never do.
class QScreen;

class OvCompositor
{
public:
    // `screen` null means the primary screen.
    static bool isRunning(const QScreen *screen = nullptr);
};
