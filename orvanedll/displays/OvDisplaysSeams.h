#pragma once
// The output manager's answers to the areas that wait for it: which
// placements a display station shows (programs), the screen and output
// areas of W6 windows (programs), the screens this station's outputs show
// (media libraries), the displays entries of the main window's services,
// and the output layout a project stores.
#include "library/OvLocalOutputMedia.h"
#include "programs/OvScreenAreas.h"
#include "programs/OvStationOutputs.h"

class OvMonitorManager;

class OvDisplaysSeams : public OvStationOutputs, public OvScreenAreas, public OvLocalOutputScreens
{
public:
    explicit OvDisplaysSeams(OvMonitorManager *manager) : m_manager(manager) {}

    bool showsPlacement(const PointRect &placement) const override;
    bool screenArea(const QString &screenId, PointRect *area) const override;
    QList<PointRect> outputAreas() const override;
    QList<PointRect> openOutputAreasUnder(const PointRect &area) const override;
    QList<PointRect> shownScreenRects() const override;

    // Installs one answer for the whole process, and the window services.
    static void installFor(OvMonitorManager *manager);
    // The project's "MonitorLayout": the output manager's layout and push
    // streams, then the W6 manager's layout.
    static void installProjectPart(OvMonitorManager *manager, OvMonitorManager *w6Manager);

private:
    OvMonitorManager *m_manager;
};
