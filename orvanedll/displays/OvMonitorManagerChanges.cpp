// The output manager's changes: what the Monitor commands' redo calls, in
// batches that push the output state out once at their end.
#include "displays/OvAnalogMonitor.h"
#include "displays/OvDeforMergeManager.h"
#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "stage/OvRenderFreeze.h"
#include "shell/st_MonitorInfoStru.h"
#include "singleton/Instance.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "interfaces/IOrvaneRenderItem.h"


#include <algorithm>

void OvMonitorManager::beginUpdate()
{
    ++m_updateCounter;
}

void OvMonitorManager::endUpdate()
{
    m_updateCounter = std::max(0, m_updateCounter - 1);
    if (m_updateCounter == 0)
        refresh();
}

void OvMonitorManager::refreshIfIdle()
{
    m_updateCounter = std::max(0, m_updateCounter);
    if (m_updateCounter == 0)
        refresh();
}

void OvMonitorManager::refresh()
{
    syncRemoteStations();
    reapplyNdi();
    ++m_refreshes;
    emit refreshed();
}


void OvMonitorManager::announceShown(OvMonitorItem *item)
{
    if (item && OvMsgEngine::existing())
        OvMsgEngine::instance()->sendMessage(item, itemShownMessage, item, false);
}

void OvMonitorManager::announceScreenGoing(OvMonitorItem *screen)
{
    if (screen && OvMsgEngine::existing())
        OvMsgEngine::instance()->sendMessage(screen, screenGoingMessage, screen, false);
}

OvMonitorItem *OvMonitorManager::addMonitor(const st_MonitorInfoStru &record)
{
    if (!m_registry)
        return nullptr;
    OvMonitorItem *output = m_registry->createOutput(record);
    if (!output)
        return nullptr;
    // Shown before the refresh: an output's NDI send takes its window's
    // picture.
    showOutputWindow(output);
    refreshIfIdle();
    announceShown(output);
    emit outputsChanged();
    return output;
}

OvMonitorItem *OvMonitorManager::addScreen(const st_MonitorInfoStru &record)
{
    OvMonitorItem *screen = m_registry ? m_registry->createScreen(record) : nullptr;
    if (screen)
        showScreenInWindows(screen);
    announceShown(screen);
    return screen;
}

void OvMonitorManager::releaseOutputViews(OvMonitorItem *output)
{
    releaseAnalogMonitor(output->bindedAnalog());
    OvRenderRectManager::instance()->removeRenderRectByOwner(output);
}

bool OvMonitorManager::removeMonitor(OvMonitorItem *output)
{
    if (output)
        releaseOutputViews(output);
    const bool removed = m_registry && m_registry->removeOutput(output);
    if (removed)
        emit outputsChanged();
    return removed;
}

bool OvMonitorManager::removeScreen(OvMonitorItem *screen)
{
    if (screen) {
        // Closed first, so that the windows refreshed below leave it out.
        screen->getInfo().bClosed = true;
        QList<OvMonitorItem *> overlapped;
        outputsOverlapping(screen, overlapped, true);
        refreshAnalogMonitors([&overlapped](OvMonitorItem *output) { return overlapped.contains(output); });
        OvRenderRectManager::instance()->removeRenderRectByOwner(screen);
        if (auto *warps = Instance<OvDeforMergeManager>::instance())
            warps->removeWatchData(screen);
        announceScreenGoing(screen);
    }
    return m_registry && m_registry->removeScreen(screen);
}

void OvMonitorManager::clearAll()
{
    if (m_registry) {
        const QList<OvMonitorItem *> outputs = monitors();
        for (OvMonitorItem *output : outputs) {
            releaseOutputViews(output);
            m_registry->removeOutput(output);
        }
        const QList<OvMonitorItem *> layered = screens();
        for (OvMonitorItem *screen : layered)
            removeScreen(screen);
        if (!outputs.isEmpty())
            emit outputsChanged();
    }
    // A window that shows nothing is not kept: the next project's outputs
    // get new ones, and none outlives the application's widgets.
    const auto unbound = std::remove_if(m_analogMonitorPool.begin(), m_analogMonitorPool.end(),
                                        [](const std::shared_ptr<OvAnalogMonitor> &window) { return !window->boundOutput(); });
    for (auto left = unbound; left != m_analogMonitorPool.end(); ++left)
        (*left)->hide();
    m_analogMonitorPool.erase(unbound, m_analogMonitorPool.end());
}

void OvMonitorManager::setAllEnabled(bool enabled)
{
    if (!m_registry)
        return;
    const QList<OvMonitorItem *> outputs = monitors();
    for (OvMonitorItem *output : outputs) {
        if (output->getInfo().bClosed == !enabled)
            continue;
        st_MonitorInfoStru record = output->getInfo();
        record.bClosed = !enabled;
        OvMonitorCommands::run(OvMonitorCommands::modify(record.guid, record));
    }
}

void OvMonitorManager::adjustScreenViews(int field, float value)
{
    if (!m_registry)
        return;
    OvRenderFreeze frozen;
    const auto isOutputView = [](OvRenderRectBase *rect) {
        return rect->info().group == st_RenderRectInfo::GroupCanvasToWindow;
    };
    for (OvMonitorItem *screen : screens())
        for (OvRenderRectBase *rect : screen->getRenderRectList(isOutputView)) {
            IOrvaneRenderItem *item = rect->renderItem();
            VIDEO_PROPERTY look{};
            if (!item || FAILED(item->GetVideoProperty(&look)))
                continue;
            (field == 1 ? look.brightness : look.contrast) = value;
            item->SetVideoProperty(&look);
        }
}

float OvMonitorManager::coreLookLevel(int value)
{
    return float(std::clamp(value, 0, 2 * unchangedLook) - unchangedLook) / unchangedLook;
}

void OvMonitorManager::setBrightness(int value)
{
    adjustScreenViews(1, coreLookLevel(value));
}

void OvMonitorManager::setContrast(int value)
{
    adjustScreenViews(2, coreLookLevel(value));
}

void OvMonitorManager::updateScreenLayers(const QStringList &screenGuids)
{
    if (m_registry)
        m_registry->setScreenLayers(screenGuids);
}

void OvMonitorManager::copyOutputGeometry(const st_MonitorInfoStru &output, st_MonitorInfoStru &screen)
{
    screen.width = output.width;
    screen.height = output.height;
    screen.angle = output.angle;
    screen.bNameHidden = false;
    screen.position = output.position;
    screen.posInSrceenMangeDlg = output.position;
}

void OvMonitorManager::createDefaultOutputs(bool createScreens)
{
    if (!m_registry)
        return;
    const QList<st_SystemDisplayStru> displays = m_registry->systemDisplays();
    if (displays.size() < 2)
        return;
    const int columns = displayColumns();
    int nameCounter = 1;
    int bindPort = 1;
    int previousRow = -1;
    int runningX = 0;
    for (int i = 1; i < displays.size(); ++i) {
        const st_SystemDisplayStru &display = displays.at(i);
        const QRect r = display.rect();
        st_MonitorInfoStru record =
            displayRecord(display, [&nameCounter] { return tr("Monitor") + QString::number(nameCounter++); });
        const QSize size(std::min(r.width(), int(maxDefaultSide)), std::min(r.height(), int(maxDefaultSide)));
        const int row = (i - 1) / columns;
        if (row != previousRow) {
            previousRow = row;
            runningX = 0;
        }
        record.position = OvPointRectGeometry::rectAt(runningX, row * size.height(), size.width(), size.height());
        record.posInSrceenMangeDlg = record.position;
        runningX += r.width();
        record.width = size.width();
        record.height = size.height();
        record.sysrect = r;
        record.outputrect = QRect(QPoint(0, 0), size);
        record.bPartOutput = false;
        record.address = QStringLiteral("127.0.0.1");
        record.bClosed = false;
        record.iBindPort = display.noBindPort ? -1 : bindPort;
        ++bindPort;
        OvMonitorCommands::runLocally(OvMonitorCommands::addMonitor(createGuid(), record, createScreens));
    }
}
