#pragma once
// Where an output's simulated monitor window stands on this machine's
// desktop. An output chosen on one of the machine's displays is shown over
// its area there; one bound to no display, or whose display has gone away,
// is shown at its own size on the main display, where the operator may drag
// it, and goes back over its area when its display returns.
#include "displays/st_SystemDisplayStru.h"

#include <QList>
#include <QRect>

struct st_MonitorInfoStru;

class OvOutputWindowPlace
{
public:
    // The index of the display the output is shown on: the display of its
    // device, else the one holding the centre of its area; -1 when it names
    // no area or no display is there.
    static int displayOf(const st_MonitorInfoStru &output, const QList<st_SystemDisplayStru> &displays);
    // The main display's area: the first display (the system lists the
    // primary first); an empty rectangle when there is none.
    static QRect mainDisplay(const QList<st_SystemDisplayStru> &displays);
    // The pixel ratio of the screen the output's display is (by its
    // device name); 1 while it has none. The bind port numbers the displays
    // in this list, not Qt's screens, whose order may differ.
    static qreal pixelRatio(const st_MonitorInfoStru &output, const QList<st_SystemDisplayStru> &displays);
    // The window's desktop rectangle. `current` is where the window stands
    // now (empty while it is not shown): a window away from its display
    // stays where the operator put it while that is on a display.
    // `ratio` is the pixel ratio of the output's display.
    static QRect windowRect(const st_MonitorInfoStru &output, const QList<st_SystemDisplayStru> &displays,
                            qreal ratio, const QRect &current);
    // Where the menu's restore puts the window: over the output's whole
    // system rectangle where its display stands, or as a new window away
    // from its display.
    static QRect restoredRect(const st_MonitorInfoStru &output, const QList<st_SystemDisplayStru> &displays);

private:
    // How far the output's area moves with its display since it was recorded.
    static QPoint displayMove(const st_MonitorInfoStru &output, const st_SystemDisplayStru &display);
    static QRect awayFromDisplay(const st_MonitorInfoStru &output, const QList<st_SystemDisplayStru> &displays,
                                 const QRect &current);
    static bool onADisplay(const QPoint &point, const QList<st_SystemDisplayStru> &displays);
};
