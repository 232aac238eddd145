#pragma once
// The output manager's answers to the areas that wait for it: which
// placements a display station shows (programs), the screen and output
// areas of W6 windows (programs), the order and shaping of the screens a
// stage's real-texture route copies (stage), the screens this station's
// outputs show (media libraries), the outputs other machines carry (the
// display footer), the displays entries of the main window's
// services, the output senders a stage cut refreshes, and the output layout
// a project stores.
#include "library/OvLocalOutputMedia.h"
#include "programs/OvScreenAreas.h"
#include "programs/OvStationOutputs.h"
#include "shell/OvRemoteOutputs.h"

class OvMonitorManager;

class OvDisplaysSeams : public OvStationOutputs, public OvScreenAreas, public OvLocalOutputScreens,
                        public OvRemoteOutputs
{
public:
    explicit OvDisplaysSeams(OvMonitorManager *manager) : m_manager(manager) {}

    bool showsPlacement(const PointRect &placement) const override;
    bool screenArea(const QString &screenId, PointRect *area) const override;
    QList<PointRect> outputAreas() const override;
    QList<PointRect> openOutputAreasUnder(const PointRect &area) const override;
    QList<PointRect> shownScreenRects() const override;
    // The screen's layer among the registry's screens; -1 for an owner that
    // is not a screen or not listed, 0 while no registry is set.
    int screenOrder(const OvRenderRectOwner *owner) const override;
    // The copy draws the screen's part of the canvas into a real texture
    // during a cut: it takes the screen's warp and blend, LED shape or
    // scaling, and its dark compensation, so the output does not lose them
    // for the length of the switch.
    void carryScreenShaping(OvRenderRectBase *shown, OvRenderRectBase *copy) const override;
    // The outputs of another machine, in the manager's order, with the
    // address text as stored and the operator's name for the output.
    QList<OvRemoteOutput> remoteOutputs() const override;
    // The outputs' machines become the station network's display nodes.
    void syncDisplayNodes() override;

    // Installs one answer for the whole process, and the window services.
    static void installFor(OvMonitorManager *manager);
    // The project's "MonitorLayout": the output manager's layout and push
    // streams, then the W6 manager's layout.
    static void installProjectPart(OvMonitorManager *manager, OvMonitorManager *w6Manager);

private:
    OvMonitorManager *m_manager;
};
