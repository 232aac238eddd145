#include "displays/OvAnalogMonitor.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorRenderWindow.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvStageItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "interfaces/IOrvaneRenderItem.h"

OvAnalogMonitor::OvAnalogMonitor(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_NativeWindow);
    // The player core paints the whole window.
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
}

OvAnalogMonitor::~OvAnalogMonitor()
{
    if (m_output)
        m_output->setDisplayed(nullptr);
    if (m_renderWindow && OvRenderRectManager::existing())
        OvRenderRectManager::instance()->removeRenderRects(screenViews());
}

OvMonitorRenderWindow *OvAnalogMonitor::renderWindow()
{
    if (!m_renderWindow) {
        m_renderWindow = std::make_unique<OvMonitorRenderWindow>(winId());
        m_renderWindow->setSize(size());
    }
    return m_renderWindow.get();
}

void OvAnalogMonitor::bindOutput(OvMonitorItem *output)
{
    if (m_output && m_output != output)
        m_output->setDisplayed(nullptr);
    m_output = output;
    if (!output) {
        hide();
        if (m_renderWindow)
            OvRenderRectManager::instance()->removeRenderRects(screenViews());
        return;
    }
    output->setDisplayed(this);
    if (m_manager)
        m_manager->refreshAnalogMonitors([output](OvMonitorItem *item) { return item == output; });
}

QList<OvRenderRectBase *> OvAnalogMonitor::screenViews() const
{
    const OvMonitorRenderWindow *window = m_renderWindow.get();
    if (!window || !OvRenderRectManager::existing())
        return {};
    return OvRenderRectManager::instance()->getRenderRectList(
        [window](OvRenderRectBase *rect) { return rect->info().destination == window; });
}

OvRenderRectBase *OvAnalogMonitor::addScreenView(OvCanvasItem *canvas, OvMonitorItem *screen)
{
    if (!canvas || !screen || !m_output)
        return nullptr;
    const st_MonitorInfoStru &output = m_output->getInfo();
    const st_MonitorInfoStru &shown = screen->getInfo();
    // The screen's place on the output, in the window's pixels.
    float mappedWidth = 0, mappedHeight = 0;
    OvPointRectGeometry::sideLengths(output.posInSrceenMangeDlg, mappedWidth, mappedHeight);
    PointRect place = shown.posInSrceenMangeDlg;
    const DPOINT origin = output.posInSrceenMangeDlg.pt[0];
    OvPointRectGeometry::translate(place, float(-origin.x), float(-origin.y));
    if (mappedWidth > 0 && mappedHeight > 0)
        OvPointRectGeometry::scale(place, output.width / mappedWidth, output.height / mappedHeight);

    st_RenderRectInfo info;
    info.owner = screen;
    info.source = reinterpret_cast<IOrvaneRenderObject *>(canvas->coreTarget());
    info.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
    info.srcRect = shown.position;
    info.destination = renderWindow();
    info.coordinateSpace = st_RenderRectInfo::WindowSpace;
    info.dstRect = place;
    info.group = st_RenderRectInfo::GroupCanvasToWindow;
    OvRenderRectBase *view = OvRenderRectManager::instance()->addRenderRect(info);
    if (!view)
        return nullptr;
    view->setName(QStringLiteral("Canvas[%1(%2)]->Window[%3]").arg(canvas->name(), shown.name, output.name));
    applyLook(view);
    return view;
}

void OvAnalogMonitor::applyLook(OvRenderRectBase *view) const
{
    IOrvaneRenderItem *item = view->renderItem();
    if (!item)
        return;
    VIDEO_PROPERTY look{};
    if (FAILED(item->GetVideoProperty(&look)))
        return;
    const QVariant brightness = OvConfiger::instance()->value(QStringLiteral("RT_OutputBrightness"));
    const QVariant contrast = OvConfiger::instance()->value(QStringLiteral("RT_OutputContrast"));
    if (brightness.isValid())
        look.brightness = std::clamp(brightness.toInt(), 0, 100) / 100.0f;
    if (contrast.isValid())
        look.contrast = std::clamp(contrast.toInt(), 0, 100) / 100.0f;
    item->SetVideoProperty(&look);
}

void OvAnalogMonitor::refreshWindow(int flags)
{
    if (!m_output)
        return;
    const st_MonitorInfoStru &record = m_output->getInfo();
    if (flags & RefreshTitle)
        setWindowTitle(record.name);
    if ((flags & RefreshSize) && record.width >= 1 && record.height >= 1)
        resize(int(record.width), int(record.height));
    renderWindow()->setSize(size());
    if (flags & RefreshLook)
        for (OvRenderRectBase *view : screenViews())
            applyLook(view);
}

void OvAnalogMonitor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_renderWindow)
        m_renderWindow->setSize(size());
}

void OvAnalogMonitor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshWindow(RefreshLook);
}
