#include "support/OvX11Screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

OvTest::X11Screenshot OvTest::x11Screenshot(const QString &display, const QString &authorityFile)
{
    // Xlib reads the authority file named in the environment when it connects.
    qputenv("XAUTHORITY", authorityFile.toLocal8Bit());
    ::Display *connection = XOpenDisplay(display.toLocal8Bit().constData());
    if (!connection)
        return X11Screenshot();
    const Window root = DefaultRootWindow(connection);
    XWindowAttributes attributes{};
    XGetWindowAttributes(connection, root, &attributes);
    XImage *shot = XGetImage(connection, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                             AllPlanes, ZPixmap);
    X11Screenshot result;
    Window child = 0;
    Window pointerRoot = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    if (XQueryPointer(connection, root, &pointerRoot, &child, &rootX, &rootY, &x, &y, &buttons))
        result.pointer = QPoint(rootX, rootY);
    QImage &image = result.image;
    if (shot && shot->bits_per_pixel == 32 && shot->red_mask == 0xff0000 && shot->green_mask == 0xff00
        && shot->blue_mask == 0xff) {
        image = QImage(attributes.width, attributes.height, QImage::Format_RGB32);
        for (int y = 0; y < attributes.height; ++y)
            std::memcpy(image.scanLine(y), shot->data + y * shot->bytes_per_line, size_t(attributes.width) * 4);
    }
    if (shot)
        XDestroyImage(shot);
    XCloseDisplay(connection);
    return result;
}
