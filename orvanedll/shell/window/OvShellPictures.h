#pragma once
// The pictures of the main window, its title bar, status bar, start page and
// overlays, compiled into the library. Widgets that show them call
// ensureLoaded() first: a program that links the shell statically (a test)
// does not register them by itself.
class OvShellPictures
{
public:
    static void ensureLoaded();
};
