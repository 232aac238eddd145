#pragma once
// The pictures of the tool bar, the station footer, the echo window's
// control pane and the screen region picker, compiled into this library.
class OvMainWindowPictures
{
public:
    // Registers them once; safe to call any number of times.
    static void ensureLoaded();
};
