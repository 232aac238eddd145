#include "shell/window/OvWindowGeometry.h"

#include <QStringList>
#include <algorithm>

QRect OvWindowGeometry::defaultRect(const QRect &area)
{
    const int w = area.width(), h = area.height();
    const int dW = (w - int(std::min(w, 1920) * 0.8)) / 2;
    const int dH = (h - int(std::min(h, 1080) * 0.8)) / 2;
    return area.adjusted(dW, dH, -dW, -dH);
}

QRect OvWindowGeometry::parse(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 4)
        return QRect();
    return QRect(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt());
}

QString OvWindowGeometry::format(const QRect &frame)
{
    return QStringLiteral("%1,%2,%3,%4").arg(frame.left()).arg(frame.top()).arg(frame.width()).arg(frame.height());
}

OvWindowGeometry::Start OvWindowGeometry::choose(const QString &saved, const QRect &area, const QRect &virtualGeometry)
{
    const QRect rect = parse(saved);
    if (rect.width() == 0 || rect == area || !rect.intersects(virtualGeometry))
        return {defaultRect(area), true};
    return {rect, false};
}

QRect OvWindowGeometry::fitInto(const QRect &rect, const QSize &minimum, const QRect &area)
{
    const QSize size = rect.size().expandedTo(minimum).boundedTo(area.size());
    const int x = std::clamp(rect.x(), area.left(), area.left() + area.width() - size.width());
    const int y = std::clamp(rect.y(), area.top(), area.top() + area.height() - size.height());
    return QRect(QPoint(x, y), size);
}

bool OvWindowGeometry::isOffDesktopX(int x, int width, const QRect &v)
{
    return x > v.right() || x + width < v.left();
}

bool OvWindowGeometry::isOffDesktopY(int y, int height, const QRect &v)
{
    return y > v.bottom() || y + height < v.top();
}
