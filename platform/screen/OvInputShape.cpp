#include "screen/OvInputShape.h"

#include <QGuiApplication>
#include <QVector>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

// After Qt's headers: Xlib defines macros (None, Status, Bool).
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace InputShapeParts {

Display *applicationDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<Display *>(native->nativeResourceForIntegration("display")) : nullptr;
}

bool hasShapeExtension(Display *display)
{
    int eventBase = 0;
    int errorBase = 0;
    return XShapeQueryExtension(display, &eventBase, &errorBase) != 0;
}

} // namespace InputShapeParts

bool OvInputShape::limitTo(QWindow *window, const QRegion &area)
{
    using namespace InputShapeParts;
    Display *display = applicationDisplay();
    if (!display || !window || !hasShapeExtension(display))
        return false;
    const qreal scale = window->devicePixelRatio();
    QVector<XRectangle> rectangles;
    for (const QRect &logical : area) {
        const QRect rect(logical.topLeft() * scale, logical.size() * scale);
        rectangles.append(XRectangle{short(rect.x()), short(rect.y()), static_cast<unsigned short>(rect.width()),
                                     static_cast<unsigned short>(rect.height())});
    }
    // An empty list is an empty input area: the whole window lets input by.
    XShapeCombineRectangles(display, Window(window->winId()), ShapeInput, 0, 0, rectangles.data(),
                            int(rectangles.size()), ShapeSet, Unsorted);
    XFlush(display);
    return true;
}

QRegion OvInputShape::inputArea(QWindow *window)
{
    using namespace InputShapeParts;
    Display *display = applicationDisplay();
    if (!display || !window || !hasShapeExtension(display))
        return QRegion();
    XSync(display, False);
    int count = 0;
    int ordering = 0;
    XRectangle *rectangles = XShapeGetRectangles(display, Window(window->winId()), ShapeInput, &count, &ordering);
    const qreal scale = window->devicePixelRatio();
    QRegion area;
    for (int i = 0; i < count; ++i)
        area += QRect(QPoint(rectangles[i].x, rectangles[i].y) / scale,
                      QSize(rectangles[i].width, rectangles[i].height) / scale);
    if (rectangles)
        XFree(rectangles);
    return area;
}
