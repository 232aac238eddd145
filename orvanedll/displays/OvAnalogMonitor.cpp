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
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace {
constexpr int cursorChangedMessage = 1209;
constexpr int outputChangedMessage = 1203;

bool &monitorsLocked()
{
    static bool locked = false;
    return locked;
}
}

OvAnalogMonitor::OvAnalogMonitor(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_NativeWindow);
    // The player core paints the whole window.
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    applyOutputCursor(this);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        for (int id : {cursorChangedMessage, outputChangedMessage})
            bus->subscribe(this, id);
}

OvAnalogMonitor::~OvAnalogMonitor()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->removeReceiver(this);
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
    if ((flags & RefreshSize) && record.sysrect.isValid())
        placeOnOutput();
    else if ((flags & RefreshSize) && record.width >= 1 && record.height >= 1)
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

bool OvAnalogMonitor::isLocked()
{
    return monitorsLocked();
}

void OvAnalogMonitor::setLocked(bool locked)
{
    monitorsLocked() = locked;
}

QSize OvAnalogMonitor::fitToPixelBudget(const QSize &s, const QSize &l)
{
    const qint64 budget = qint64(l.width()) * l.height();
    if (qint64(s.width()) * s.height() <= budget)
        return s;
    const bool wider = s.width() > l.width();
    const bool higher = s.height() > l.height();
    if (wider && higher)
        return QSize(int(budget / l.height()), l.height());
    if (wider)
        return QSize(int(budget / s.height()), s.height());
    return QSize(s.width(), int(budget / s.width()));
}

QRect OvAnalogMonitor::outputRect(const st_MonitorInfoStru &record, qreal ratio)
{
    QRect rect = record.bPartOutput ? record.outputrect.translated(record.sysrect.topLeft()) : record.sysrect;
    if (ratio > 0) {
        rect.setWidth(int(rect.width() / ratio));
        rect.setHeight(int(rect.height() / ratio));
    }
    return rect;
}

void OvAnalogMonitor::placeOutputWindow(QWidget *window, const QRect &rect)
{
    if (!window)
        return;
    const bool top = OvConfiger::instance()->getConfigBool(QStringLiteral("OutputTop"));
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowFlags wanted = top ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint;
    if (wanted != flags) {
        const bool shown = window->isVisible();
        window->setWindowFlags(wanted);
        if (shown)
            window->show();
    }
    window->setGeometry(QRect(rect.topLeft(), fitToPixelBudget(rect.size())));
}

void OvAnalogMonitor::applyOutputCursor(QWidget *window)
{
    const bool hidden = OvConfiger::instance()->getConfigBool(QStringLiteral("MouseHiddenOnOutScreen"));
    window->setCursor(hidden ? Qt::BlankCursor : Qt::ArrowCursor);
}

void OvAnalogMonitor::placeOnOutput()
{
    const st_MonitorInfoStru &record = m_output->getInfo();
    const int port = m_output->getBindPort();
    const QList<QScreen *> screens = QGuiApplication::screens();
    const qreal ratio = port >= 0 && port < screens.size() ? screens.at(port)->devicePixelRatio() : 1.0;
    placeOutputWindow(this, outputRect(record, ratio));
}

void OvAnalogMonitor::restoreOutputGeometry()
{
    if (m_output)
        placeOutputWindow(this, m_output->getInfo().sysrect);
}

QStringList OvAnalogMonitor::menuTexts() const
{
    return {isLocked() ? tr("解锁窗口") : tr("锁定窗口"), tr("还原")};
}

void OvAnalogMonitor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressPos = event->pos();
    }
    // The window system moves the window where it can; else the drag below.
    if (!isLocked() && windowHandle() && windowHandle()->startSystemMove())
        m_dragging = false;
}

void OvAnalogMonitor::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && !isLocked())
        move(pos() + event->pos() - m_pressPos);
}

void OvAnalogMonitor::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void OvAnalogMonitor::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->modifiers() & Qt::AltModifier)
        return;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(clickToPlayMessage, std::any(), false);
}

void OvAnalogMonitor::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

void OvAnalogMonitor::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void OvAnalogMonitor::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu;
    const QStringList texts = menuTexts();
    QAction *lock = menu.addAction(texts.at(0));
    QAction *restore = menu.addAction(texts.at(1));
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == lock)
        setLocked(!isLocked());
    else if (chosen == restore)
        restoreOutputGeometry();
}

void OvAnalogMonitor::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == cursorChangedMessage) {
        applyOutputCursor(this);
    } else if (id == outputChangedMessage) {
        const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
        OvMonitorItem *const *changed = message ? message->valueAs<OvMonitorItem *>() : nullptr;
        if (m_output && changed && *changed == m_output)
            refreshWindow(RefreshSize);
    } else {
        QWidget::customEvent(event);
        return;
    }
    event->accept();
}
