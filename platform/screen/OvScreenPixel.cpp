#include "screen/OvScreenPixel.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

bool canPickScreenPixels()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QColor pickScreenPixel(const QPoint &point)
{
    if (!canPickScreenPixels())
        return QColor();
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        return QColor();
    // A window id of 0 copies from the screen itself, in the screen's own
    // coordinates.
    const QPoint onScreen = point - screen->geometry().topLeft();
    const QPixmap pixel = screen->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1);
    if (pixel.isNull())
        return QColor();
    QColor colour(pixel.toImage().pixel(0, 0));
    colour.setAlpha(255);
    return colour;
}
