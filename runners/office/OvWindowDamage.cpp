#include "office/OvWindowDamage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

OvWindowDamage::OvWindowDamage(Win32APIHelper::HWND window)
{
    Display *x = Win32APIHelper::display();
    int errorBase = 0;
    if (!x || !window || !XDamageQueryExtension(x, &eventBase, &errorBase))
        return;
    connection = x;
    // The office draws into windows inside the one shown, whose drawing the
    // shown window's own damage does not tell: the damage of its screen's
    // root does (on the runner's private display only the office draws).
    // One event each time it goes from none to some.
    XWindowAttributes attributes;
    const Window root = XGetWindowAttributes(x, window, &attributes) ? attributes.root : DefaultRootWindow(x);
    damage = XDamageCreate(x, root, XDamageReportNonEmpty);
    XFlush(x);
}

OvWindowDamage::~OvWindowDamage()
{
    if (watching()) {
        XDamageDestroy(connection, damage);
        XFlush(connection);
    }
}

bool OvWindowDamage::sameConnection() const { return connection && connection == Win32APIHelper::display(); }

bool OvWindowDamage::watching() const { return damage != 0 && sameConnection(); }

int OvWindowDamage::socket() const { return watching() ? ConnectionNumber(connection) : -1; }

void OvWindowDamage::readEvents()
{
    if (!watching())
        return;
    XEvent event;
    while (XCheckTypedEvent(connection, eventBase + XDamageNotify, &event))
        if (reinterpret_cast<const XDamageNotifyEvent &>(event).damage == damage)
            drawn = true;
}

bool OvWindowDamage::drawnSinceTaken()
{
    if (!watching())
        return true;
    // Drawing already told needs no look at the connection: the frame pump
    // asks every few milliseconds while the reader holds the buffers, and
    // each look reads the socket twice.
    if (!drawn)
        readEvents();
    return drawn;
}

bool OvWindowDamage::takeDrawn()
{
    if (!watching())
        return true;
    // Every notice that came before the subtraction is taken with it, not
    // told again after it.
    readEvents();
    if (!drawn)
        return false;
    // Emptied before the copy: what the show draws during it is told again.
    XDamageSubtract(connection, damage, 0, 0);
    XFlush(connection);
    drawn = false;
    return true;
}
