#pragma once
// The render engine a station uses until one is chosen: GlPaint (3), which
// presents into X windows, where the program's windows are X windows;
// anywhere else (the offscreen platform, another windowing system, a
// program without a GUI) GlPaint has no window to draw into, and the
// software Direct3D device (0), which keeps its own pictures, is the one
// that works. The player core falls back to the software device on its own
// when GlPaint cannot make a GL context on the display.
#include <QString>

class OvConfiger;

class OvRenderEngineDefault
{
public:
    static constexpr int kSoftwareDevice = 0;
    static constexpr int kGlPaint = 3;

    // The default engine of this process; why it is not GlPaint, when not.
    static int choose(QString *whyNotGl = nullptr);
    // Gives the settings' "RenderEngine" its default; says in the log when
    // a station that has not chosen one takes the software device.
    static void registerIn(OvConfiger *settings);
};
