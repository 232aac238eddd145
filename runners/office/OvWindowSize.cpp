#include "office/OvWindowSize.h"

#include <X11/Xlib.h>

OvWindowSize::OvWindowSize(Win32APIHelper::HWND window) : window(window)
{
    Display *x = Win32APIHelper::display();
    if (!x || !window)
        return;
    // Only this connection's own choice of the window's events changes: the
    // office's connection keeps its own.
    XSelectInput(x, window, StructureNotifyMask);
    connection = x;
    known = Win32APIHelper::windowRect(window).size();
}

OvWindowSize::~OvWindowSize()
{
    if (watching()) {
        readEvents();
        XSelectInput(connection, window, NoEventMask);
        XFlush(connection);
    }
}

bool OvWindowSize::watching() const { return connection && connection == Win32APIHelper::display(); }

void OvWindowSize::readEvents()
{
    if (!watching())
        return;
    XEvent event;
    while (XCheckWindowEvent(connection, window, StructureNotifyMask, &event)) {
        if (event.type == ConfigureNotify)
            known = QSize(event.xconfigure.width, event.xconfigure.height);
        else if (event.type == DestroyNotify)
            known = QSize();
    }
}

QSize OvWindowSize::size()
{
    if (!watching())
        return Win32APIHelper::windowRect(window).size();
    readEvents();
    return known;
}
