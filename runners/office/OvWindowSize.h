#pragma once
// Follows a window's size through the ConfigureNotify events the server
// sends the window helpers' connection (main thread), so that the frame
// pump knows the show window's size without asking the server for every
// frame. The size is asked once, after the events were chosen, so no
// change between the two is missed. Once the helpers' display was closed
// or opened again, every question asks the server.
#include "office/Win32APIHelper.h"

#include <QSize>

struct _XDisplay;

class OvWindowSize
{
public:
    explicit OvWindowSize(Win32APIHelper::HWND window);
    ~OvWindowSize();
    OvWindowSize(const OvWindowSize &) = delete;
    OvWindowSize &operator=(const OvWindowSize &) = delete;

    // The window's size now; empty once it is gone.
    QSize size();
    // Takes the window's events the connection has received or can read
    // without waiting.
    void readEvents();
    bool watching() const;
    bool follows(Win32APIHelper::HWND other) const { return window == other; }

private:
    _XDisplay *connection = nullptr;
    Win32APIHelper::HWND window = 0;
    QSize known;
};
