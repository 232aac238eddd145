#pragma once
// The colour of one pixel of the screens. The pick copies the single pixel
// from the screen the point lies on, never the whole desktop (two 4K screens
// are some 66 MB a copy). Only an X11 display lets a program read the
// screen; elsewhere (Wayland, offscreen) nothing is picked.
#include <QColor>
#include <QPoint>

// True when the screens can be read at all (the application runs on X11).
bool canPickScreenPixels();

// The opaque colour of the screen at the point in desktop coordinates; an
// invalid colour where no screen lies or the screens cannot be read.
QColor pickScreenPixel(const QPoint &point);
