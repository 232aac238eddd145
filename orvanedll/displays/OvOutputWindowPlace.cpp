#include "displays/OvOutputWindowPlace.h"

#include "displays/OvAnalogMonitor.h"
#include "shell/st_MonitorInfoStru.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// The size of a window whose output has none of its own.
const QSize fallbackSize(477, 347);
}

int OvOutputWindowPlace::displayOf(const st_MonitorInfoStru &output, const QList<st_SystemDisplayStru> &displays)
{
    if (!output.sysrect.isValid())
        return -1;
    // A display keeps its device name when it is plugged in again or moved
    // on the desktop; its place may change.
    if (!output.edid.isEmpty())
        for (int i = 0; i < displays.size(); ++i)
            if (displays.at(i).device() == output.edid)
                return i;
    const QPoint centre = output.sysrect.center();
    for (int i = 0; i < displays.size(); ++i)
        if (displays.at(i).rect().contains(centre))
            return i;
    return -1;
}

QPoint OvOutputWindowPlace::displayMove(const st_MonitorInfoStru &output, const st_SystemDisplayStru &display)
{
    // An area made from the whole display goes where the display stands
    // now; a smaller one stays where the record says while it is on the
    // display, and moves with the display's corner when that has moved away.
    const QRect now = display.rect();
    if (output.sysrect.size() != now.size() && now.contains(output.sysrect.center()))
        return {};
    return now.topLeft() - output.sysrect.topLeft();
}

qreal OvOutputWindowPlace::pixelRatio(const st_MonitorInfoStru &output, const QList<st_SystemDisplayStru> &displays)
{
    const int display = displayOf(output, displays);
    if (display < 0)
        return 1.0;
    const QString device = displays.at(display).device();
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->name() == device)
            return screen->devicePixelRatio();
    return 1.0;
}

QRect OvOutputWindowPlace::mainDisplay(const QList<st_SystemDisplayStru> &displays)
{
    return displays.isEmpty() ? QRect() : displays.first().rect();
}

QRect OvOutputWindowPlace::windowRect(const st_MonitorInfoStru &output, const QList<st_SystemDisplayStru> &displays,
                                      qreal ratio, const QRect &current)
{
    const int display = displayOf(output, displays);
    if (display < 0)
        return awayFromDisplay(output, displays, current);
    // Over the output's area, where its display stands now.
    return OvAnalogMonitor::outputRect(output, ratio).translated(displayMove(output, displays.at(display)));
}

// An output away from its display goes back to where a new window of it
// stands: its area would be off the desktop, or none at all.
QRect OvOutputWindowPlace::restoredRect(const st_MonitorInfoStru &output, const QList<st_SystemDisplayStru> &displays)
{
    const int display = displayOf(output, displays);
    if (display < 0)
        return awayFromDisplay(output, displays, QRect());
    return output.sysrect.translated(displayMove(output, displays.at(display)));
}

QRect OvOutputWindowPlace::awayFromDisplay(const st_MonitorInfoStru &output,
                                           const QList<st_SystemDisplayStru> &displays, const QRect &current)
{
    QSize size(int(output.width), int(output.height));
    if (size.width() < 1 || size.height() < 1)
        size = fallbackSize;
    size = OvAnalogMonitor::fitToPixelBudget(size);
    if (current.isValid() && onADisplay(current.center(), displays))
        return QRect(current.topLeft(), size);
    const QRect main = mainDisplay(displays);
    if (main.isEmpty())
        return QRect(QPoint(0, 0), size);
    // Centred when it fits, so that it reads as a window of its own; else
    // from the display's corner, its top-left on the display to drag by.
    if (size.width() <= main.width() && size.height() <= main.height())
        return QRect(main.topLeft() + QPoint((main.width() - size.width()) / 2, (main.height() - size.height()) / 2),
                     size);
    return QRect(main.topLeft(), size);
}

bool OvOutputWindowPlace::onADisplay(const QPoint &point, const QList<st_SystemDisplayStru> &displays)
{
    for (const st_SystemDisplayStru &display : displays)
        if (display.rect().contains(point))
            return true;
    return false;
}
