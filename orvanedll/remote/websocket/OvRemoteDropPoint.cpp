#include "remote/websocket/OvRemoteDropPoint.h"

#include "interfaces/PlayerTypes.h"

#include <cmath>

float OvRemoteDropPoint::scaleFor(float width, float height)
{
    return frameWidth / width > frameHeight / height ? height / frameHeight : width / frameWidth;
}

bool OvRemoteDropPoint::widgetPoint(const QSizeF &widget, double xRatio, double yRatio, QPointF *point)
{
    const float width = float(widget.width());
    const float height = float(widget.height());
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(xRatio) || !std::isfinite(yRatio))
        return false;
    const float scale = scaleFor(width, height);
    *point = QPointF(float(xRatio * frameWidth * scale), float(yRatio * frameHeight * scale));
    return true;
}

bool OvRemoteDropPoint::canvasPoint(const PointRect &visible, double xRatio, double yRatio, QPointF *point)
{
    const int left = int(visible.pt[0].x);
    const int top = int(visible.pt[0].y);
    const int width = int(visible.pt[1].x - visible.pt[0].x);
    const int height = int(visible.pt[2].y - visible.pt[0].y);
    if (width <= 0 || height <= 0 || !std::isfinite(xRatio) || !std::isfinite(yRatio))
        return false;
    const float scale = scaleFor(float(width), float(height));
    *point = QPointF(float(left + xRatio * frameWidth * scale), float(top + yRatio * frameHeight * scale));
    return true;
}
