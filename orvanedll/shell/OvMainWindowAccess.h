#pragma once
// The main window as the floors below it reach it. The shell's exports, its
// application object and user-operation facade, and the rooms that put a
// dialog over the window or close it after a quit, never include the window:
// the window installs these entries when its library is loaded. Unset, the
// process has no window, and each answer is null or false. The status bar's
// messages go over the bus (OvShellMsg::StatusText), not through here.
// Main thread only.
#include <functional>

class OrvaneWindow;
class QMainWindow;

class OvMainWindowAccess
{
public:
    static OvMainWindowAccess &shared();

    // The one window, made on the first call.
    std::function<OrvaneWindow *()> makeWindow;
    // The window when it has been made; never makes one.
    std::function<QMainWindow *()> madeWindow;
    // Whether the made window has been initialised.
    std::function<bool()> windowInitialized;
    // The made window's close once quitting has been decided.
    std::function<bool()> closeWindowAfterQuit;

    // Makes the one window (CreateOrvane, provider slot 5).
    static OrvaneWindow *instance();
    // The window when it has been made, as the parent of a dialog.
    static QMainWindow *current();
    static bool isInitialized();
    static bool closeAfterQuit();
};
