#include "displays/OvDisplaysSeams.h"

#include "displays/OvAnalogMonitor.h"
#include "displays/OvDeforMergeManager.h"
#include "displays/OvDisplaysOutputSenders.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvScreenItem.h"
#include "screen/OvScreenDetector.h"
#include "shell/OvShellCaptionState.h"
#include "shell/OvWindowServices.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageOutputSenders.h"

#include "singleton/Instance.h"

bool OvDisplaysSeams::showsPlacement(const PointRect &placement) const
{
    return m_manager->intersectsLocalScreens(placement);
}

bool OvDisplaysSeams::screenArea(const QString &screenId, PointRect *area) const
{
    for (OvMonitorItem *screen : m_manager->screens())
        if (screen->getInfo().guid == screenId) {
            if (area)
                *area = screen->getInfo().position;
            return true;
        }
    return false;
}

QList<PointRect> OvDisplaysSeams::outputAreas() const
{
    QList<PointRect> areas;
    for (OvMonitorItem *output : m_manager->monitors())
        areas.append(output->getInfo().position);
    return areas;
}

QList<PointRect> OvDisplaysSeams::openOutputAreasUnder(const PointRect &area) const
{
    QList<PointRect> areas;
    for (OvMonitorItem *output : m_manager->monitors()) {
        OvRenderRectBase *shown = output->getRenderRectAt(0);
        if (output->getInfo().bClosed || !shown)
            continue;
        if (OvPointRectGeometry::intersects(shown->dstRect(), area, true))
            areas.append(output->getInfo().position);
    }
    return areas;
}

QList<PointRect> OvDisplaysSeams::shownScreenRects() const
{
    QList<OvMonitorItem *> shown;
    for (OvMonitorItem *output : m_manager->monitors()) {
        if (output->isRemote())
            continue;
        QList<OvMonitorItem *> overlapping;
        m_manager->itemsOverlapping(output, overlapping, true);
        for (OvMonitorItem *screen : qAsConst(overlapping))
            if (!shown.contains(screen))
                shown.append(screen);
    }
    QList<PointRect> rects;
    for (OvMonitorItem *screen : qAsConst(shown))
        rects.append(screen->getInfo().position);
    return rects;
}

int OvDisplaysSeams::screenOrder(const OvRenderRectOwner *owner) const
{
    const auto *screen = dynamic_cast<const OvScreenItem *>(owner);
    if (!screen)
        return -1;
    IMonitorRegistry *registry = m_manager->registry();
    return registry ? registry->layerOf(const_cast<OvScreenItem *>(screen)) : 0;
}

void OvDisplaysSeams::carryScreenShaping(OvRenderRectBase *shown, OvRenderRectBase *copy) const
{
    auto *screen = shown ? dynamic_cast<OvScreenItem *>(shown->info().owner) : nullptr;
    if (!screen || !copy)
        return;
    switch (screen->transform()) {
    case DeforMerge:
        // The copy stands where the screen's rectangle stood, so the warp's
        // target follows from the same place.
        if (auto *warps = Instance<OvDeforMergeManager>::instance())
            warps->updateMonitorDeforMergeView(screen, copy);
        break;
    case SpecialShaped:
        copy->setSpecialShapedEnable(true);
        screen->applyLEDSpecialData({copy});
        break;
    case Scalable:
        screen->applyScalable({copy});
        break;
    default:
        break;
    }
    screen->applyDarkCompensate(copy);
}

QList<OvRemoteOutput> OvDisplaysSeams::remoteOutputs() const
{
    QList<OvRemoteOutput> outputs;
    for (OvMonitorItem *output : m_manager->monitors())
        if (output->isRemote())
            outputs.append({output->getInfo().address, output->getInfo().userName});
    return outputs;
}

void OvDisplaysSeams::syncDisplayNodes()
{
    m_manager->syncRemoteStations();
}

void OvDisplaysSeams::installFor(OvMonitorManager *manager)
{
    static OvDisplaysSeams seams(manager);
    OvStationOutputs::install(&seams);
    OvRemoteOutputs::install(&seams);
    OvScreenAreas::install(&seams);
    OvLocalOutputScreens::install(&seams);
    static OvDisplaysOutputSenders senders(manager);
    OvStageOutputSenders::install(&senders);

    OvWindowServices &services = OvWindowServices::shared();
    services.analogMonitors = [manager] {
        QList<QWidget *> windows;
        for (const auto &window : manager->analogMonitorsInUse())
            if (!window->boundOutput()->getInfo().bClosed)
                windows.append(window.get());
        return windows;
    };
    services.switchDisplayMode = [](const QString &mode) { return OvScreenDetector::switchDisplayMode(mode); };
    // The screen-mode menu checks the clone entry while the desktop is cloned.
    OvShellCaptionState::shared().topology = [] { return OvScreenDetector::getDisplayConfigType(); };
    services.screenDisplayChanged = [manager] {
        if (IMonitorRegistry *registry = manager->registry())
            registry->refreshOutputs();
    };
}
