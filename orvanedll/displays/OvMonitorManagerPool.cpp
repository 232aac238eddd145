// The output manager's pool of simulated monitor windows, and which screen
// views each window shows.
#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorRenderWindow.h"
#include "displays/OvRealStageCanvases.h"
#include "stage/OvRenderFreeze.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include <algorithm>

OvAnalogMonitor *OvMonitorManager::acquireAnalogMonitor()
{
    for (const auto &window : qAsConst(m_analogMonitorPool))
        if (!window->boundOutput())
            return window.get();
    // The last holder to let go retires the window rather than deleting it:
    // its render target is handed to the render thread, which it must have
    // left before the window goes.
    std::shared_ptr<OvAnalogMonitor> window(new OvAnalogMonitor, [](OvAnalogMonitor *leaving) { leaving->retire(); });
    window->setManager(this);
    m_analogMonitorPool.append(window);
    return window.get();
}

void OvMonitorManager::releaseAnalogMonitor(QWidget *window)
{
    const auto pooled = std::find_if(m_analogMonitorPool.begin(), m_analogMonitorPool.end(),
                                     [window](const std::shared_ptr<OvAnalogMonitor> &p) { return p.get() == window; });
    if (!window || pooled == m_analogMonitorPool.end())
        return;
    const std::shared_ptr<OvAnalogMonitor> leaving = *pooled;
    m_analogMonitorPool.erase(pooled);
    leaving->hide();
    leaving->bindOutput(nullptr);
}

QList<std::shared_ptr<OvAnalogMonitor>> OvMonitorManager::analogMonitorsInUse() const
{
    QList<std::shared_ptr<OvAnalogMonitor>> inUse;
    for (const auto &window : m_analogMonitorPool)
        if (window->boundOutput())
            inUse.append(window);
    return inUse;
}

void OvMonitorManager::refreshAnalogMonitors(const ItemFilter &filter)
{
    if (!m_registry || m_analogRefreshHolds > 0)
        return;
    // The views of every window change together, in one presented frame.
    OvRenderFreeze frozen;
    const QList<OvMonitorItem *> outputs = monitors();
    for (OvMonitorItem *output : outputs) {
        if (filter && !filter(output))
            continue;
        OvAnalogMonitor *window = output->bindedAnalog();
        if (!window)
            continue;
        OvMonitorRenderWindow *renderWindow = window->renderWindow();
        // The views are all made again below, with the output's look.
        window->refreshWindow(OvAnalogMonitor::RefreshAll & ~OvAnalogMonitor::RefreshLook);
        window->applyRenderSettings(OvAnalogMonitor::AllRenderSettings);
        const st_MonitorInfoStru &record = output->getInfo();
        const QStringList split = st_MonitorInfoStru::splicingText(record.splicing).split(QLatin1Char('x'));
        if (split.size() == 2)
            renderWindow->setSpliceMode(split.at(0).toInt(), split.at(1).toInt());

        // Rebuilt whole: a screen that no longer overlaps loses its view, and
        // one that still does gets exactly one per canvas, however often the
        // window is refreshed.
        QList<OvMonitorItem *> overlapping;
        itemsOverlapping(output, overlapping, true);
        const QList<OvCanvasItem *> canvases = OvRealStageCanvases::shared()->programCanvases();
        window->rebuildScreenViews(canvases, overlapping);
    }
}

bool OvMonitorManager::isShownHere(OvMonitorItem *output)
{
    // A remote output is shown by its own display station.
    return output && !output->isScreen() && !output->isRemote() && !output->getInfo().bClosed;
}

void OvMonitorManager::showOutputWindow(OvMonitorItem *output)
{
    if (!output)
        return;
    if (!isShownHere(output)) {
        releaseAnalogMonitor(output->bindedAnalog());
        return;
    }
    OvAnalogMonitor *window = output->bindedAnalog();
    if (!window) {
        window = acquireAnalogMonitor();
        window->bindOutput(output);
    }
    // Placed here too: while a batch holds the windows' refresh, binding
    // leaves the window where it was.
    window->refreshWindow(OvAnalogMonitor::RefreshSize | OvAnalogMonitor::RefreshTitle);
    window->show();
}

void OvMonitorManager::followDisplays()
{
    const QList<OvMonitorItem *> outputs = monitors();
    for (OvMonitorItem *output : outputs)
        showOutputWindow(output);
}

// Only the new screen's views are made: a layout added screen by screen
// would otherwise rebuild every window once for each.
void OvMonitorManager::showScreenInWindows(OvMonitorItem *screen)
{
    if (m_analogRefreshHolds > 0 || screen->getInfo().bClosed)
        return;
    QList<OvMonitorItem *> overlapped;
    outputsOverlapping(screen, overlapped, true);
    QList<OvAnalogMonitor *> windows;
    for (OvMonitorItem *output : qAsConst(overlapped))
        if (OvAnalogMonitor *window = output->bindedAnalog())
            windows.append(window);
    if (windows.isEmpty())
        return;
    OvRenderFreeze frozen;
    const QList<OvCanvasItem *> canvases = OvRealStageCanvases::shared()->programCanvases();
    for (OvAnalogMonitor *window : qAsConst(windows))
        window->addScreenViews(canvases, {screen});
}
