#pragma once
// A screenshot of a whole X display, read straight from the X server
// (XGetImage of the root window), for comparing with what a VNC client saw.
// X leaves the mouse pointer out of the picture, so its position comes along.
#include <QImage>
#include <QPoint>
#include <QString>

namespace OvTest {

struct X11Screenshot
{
    QImage image;     // null when the display cannot be opened
    QPoint pointer;
};

// The root window of `display` (":<n>"), reached with the cookies of
// `authorityFile`.
X11Screenshot x11Screenshot(const QString &display, const QString &authorityFile);

} // namespace OvTest
