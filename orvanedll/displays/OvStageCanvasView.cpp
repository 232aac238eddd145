#include "displays/OvStageCanvasView.h"

#include "menus/OvDynamicMenu.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "programs/OvStageItem.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum Message { MsgCanvasInserted = 2104, MsgCanvasRemoved = 2105, MsgRectAboutToRemove = 1277 };
constexpr int toolButtonSide = 28;
// Room around the rectangles, so that their border frames are not cut.
constexpr double sceneMargin = 0.05;

} // namespace

// ------------------------------------------------------------------ factory

namespace {
OvEditCanvas::Factory &installedFactory()
{
    static OvEditCanvas::Factory factory;
    return factory;
}
} // namespace

OvEditCanvas *OvEditCanvas::create(QWidget *parent)
{
    if (const Factory &factory = installedFactory())
        if (OvEditCanvas *canvas = factory(parent))
            return canvas;
    return new OvStageCanvasView(parent);
}

void OvEditCanvas::installFactory(const Factory &factory)
{
    installedFactory() = factory;
}

// ------------------------------------------------------------------ view

OvStageCanvasView::OvStageCanvasView(QWidget *parent) : OvEditCanvas(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_toolBar = new QHBoxLayout;
    m_toolBar->setContentsMargins(4, 0, 4, 0);
    m_toolBar->setSpacing(4);
    m_toolBar->addStretch();
    column->addLayout(m_toolBar);
    m_view = new QWidget(this);
    m_view->setObjectName(QStringLiteral("canvasView"));
    m_view->setAttribute(Qt::WA_NativeWindow);
    // The player core paints the whole view.
    m_view->setAttribute(Qt::WA_PaintOnScreen);
    m_view->setAttribute(Qt::WA_NoSystemBackground);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view->installEventFilter(this);
    column->addWidget(m_view, 1);
    OvMsgEngine::instance()->subscribe(this, MsgRectAboutToRemove);
}

OvStageCanvasView::~OvStageCanvasView()
{
    OvMsgEngine::instance()->removeReceiver(this);
    m_entries.clear();
    releaseCanvasViews();
    if (OvRenderRectManager *rects = OvRenderRectManager::existing())
        rects->removeRenderRectByOwner(this);
}

OvRenderWindow *OvStageCanvasView::createRenderWindow(const QString &name)
{
    if (!m_window) {
        m_window = std::make_unique<OvRenderWindow>(m_view);
        m_window->setBackColor(0xFF0B0B0Bu);
        if (!m_window->renderObject()) {
            // No player core draws here: the view paints its own background.
            m_view->setAttribute(Qt::WA_PaintOnScreen, false);
            m_view->setAttribute(Qt::WA_NoSystemBackground, false);
            m_view->setAttribute(Qt::WA_StyledBackground);
            m_view->setStyleSheet(QStringLiteral("background: #0b0b0b;"));
        }
        m_window->resize(std::max(1, m_view->width()), std::max(1, m_view->height()));
    }
    m_window->setName(name);
    return m_window.get();
}

void OvStageCanvasView::setStage(OvStageItem *stage)
{
    if (m_stage)
        OvMsgEngine::instance()->unsubscribeSender(this, MsgCanvasInserted, m_stage);
    releaseCanvasViews();
    m_stage = stage;
    if (stage) {
        OvMsgEngine::instance()->subscribe(this, MsgCanvasInserted, stage);
        OvMsgEngine::instance()->subscribe(this, MsgCanvasRemoved, stage);
    }
    rebuildCanvasViews();
}

void OvStageCanvasView::releaseCanvasViews()
{
    const QList<OvRenderRectBase *> views = m_canvasViews;
    m_canvasViews.clear();
    if (OvRenderRectManager *rects = OvRenderRectManager::existing())
        rects->removeRenderRects(views);
}

void OvStageCanvasView::rebuildCanvasViews()
{
    releaseCanvasViews();
    if (!m_stage || !m_window)
        return;
    const PointRect scene = OvPointRectGeometry::pointRectFromQRectF(m_scene);
    for (OvCanvasItem *canvas : m_stage->canvasInStage(true)) {
        if (!canvas->coreTarget())
            continue;
        st_RenderRectInfo info;
        info.owner = this;
        info.source = reinterpret_cast<IOrvaneRenderObject *>(canvas->coreTarget());
        info.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
        info.srcRect = scene;
        info.destination = m_window.get();
        info.coordinateSpace = st_RenderRectInfo::WindowSpace;
        info.dstRect = mapToView(scene);
        if (OvRenderRectBase *view = OvRenderRectManager::instance()->addRenderRect(info)) {
            view->setName(QStringLiteral("Canvas[%1]->Window[%2]").arg(canvas->name(), m_window->name()));
            m_canvasViews.append(view);
        }
    }
}

void OvStageCanvasView::clear()
{
    m_entries.clear();
    setCurrentRect(nullptr);
}

int OvStageCanvasView::indexOf(const OvRenderRectBase *rect) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).rect == rect)
            return i;
    return -1;
}

void OvStageCanvasView::addEditRect(OvRenderRectBase *rect, int kind, int editFlags, int place)
{
    if (!rect)
        return;
    const int existing = indexOf(rect);
    if (existing >= 0) {
        m_entries[existing].flags = editFlags;
        return;
    }
    Entry entry{rect, rect->id(), kind, editFlags, rect->isVisible()};
    m_entries.insert(std::clamp(place, 0, int(m_entries.size())), entry);
    placeFrame(rect);
}

void OvStageCanvasView::dropEntry(int index)
{
    OvRenderRectBase *rect = m_entries.takeAt(index).rect;
    if (rect == m_current) {
        m_current = nullptr;
        emit currentRenderRectChanged(nullptr);
    }
}

void OvStageCanvasView::removeEditRect(OvRenderRectBase *rect)
{
    const int index = indexOf(rect);
    if (index >= 0)
        dropEntry(index);
}

QList<OvRenderRectBase *> OvStageCanvasView::editRects() const
{
    QList<OvRenderRectBase *> rects;
    for (const Entry &entry : m_entries)
        rects.append(entry.rect);
    return rects;
}

int OvStageCanvasView::rectKind(OvRenderRectBase *rect) const
{
    const int index = indexOf(rect);
    return index < 0 ? 0 : m_entries.at(index).kind;
}

int OvStageCanvasView::rectEditFlags(OvRenderRectBase *rect) const
{
    const int index = indexOf(rect);
    return index < 0 ? 0xffff : m_entries.at(index).flags;
}

void OvStageCanvasView::setRectEditFlags(OvRenderRectBase *rect, int flags)
{
    const int index = indexOf(rect);
    if (index >= 0)
        m_entries[index].flags = flags;
}

void OvStageCanvasView::setRectShown(OvRenderRectBase *rect, bool shown)
{
    const int index = indexOf(rect);
    if (index < 0)
        return;
    m_entries[index].shown = shown;
    rect->setVisible(shown, true);
    if (rect->isFrameVisible(OvRenderRectBase::Border) != shown)
        rect->setFrameVisible(OvRenderRectBase::Border, shown);
    if (!shown && rect == m_current)
        setCurrentRect(nullptr);
}

bool OvStageCanvasView::isRectShown(OvRenderRectBase *rect) const
{
    const int index = indexOf(rect);
    return index >= 0 && m_entries.at(index).shown;
}

void OvStageCanvasView::setCurrentRect(OvRenderRectBase *rect)
{
    if (rect && indexOf(rect) < 0)
        rect = nullptr;
    if (rect == m_current)
        return;
    if (m_current) {
        m_current->setWidgetBindEnabled(false);
        m_current->setSelected(false);
    }
    m_current = rect;
    if (rect) {
        rect->setWidgetBindEnabled(true);
        rect->updateBindedWidget(0xEFFF);
        rect->setSelected(true);
    }
    emit currentRenderRectChanged(rect);
}

void OvStageCanvasView::moveRectInOrder(OvRenderRectBase *rect, int place, int kindMask)
{
    const int from = indexOf(rect);
    if (from < 0)
        return;
    int seen = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!(m_entries.at(i).kind & kindMask) || ++seen != place)
            continue;
        m_entries.move(from, i);
        return;
    }
}

void OvStageCanvasView::updateSceneRect()
{
    QList<PointRect> corners;
    for (const Entry &entry : m_entries)
        corners.append(entry.rect->dstRect());
    QRectF scene(0, 0, 3840, 2160);
    if (!corners.isEmpty()) {
        scene = OvPointRectGeometry::pointRectToQRectF(OvPointRectGeometry::boundingPointRect(corners));
        const double dx = std::max(scene.width(), 1.0) * sceneMargin, dy = std::max(scene.height(), 1.0) * sceneMargin;
        scene.adjust(-dx, -dy, dx, dy);
        // The canvas has no pixels left of or above its origin.
        scene.setLeft(std::max(scene.left(), 0.0));
        scene.setTop(std::max(scene.top(), 0.0));
    }
    m_scene = scene;
    relayout();
}

double OvStageCanvasView::viewScale() const
{
    const double w = std::max(1, m_view->width()), h = std::max(1, m_view->height());
    return std::min(w / std::max(m_scene.width(), 1.0), h / std::max(m_scene.height(), 1.0));
}

PointRect OvStageCanvasView::mapToView(const PointRect &canvasRect) const
{
    const double s = viewScale();
    const double ox = (m_view->width() - m_scene.width() * s) / 2, oy = (m_view->height() - m_scene.height() * s) / 2;
    PointRect mapped = canvasRect;
    for (DPOINT &p : mapped.pt) {
        p.x = (p.x - m_scene.x()) * s + ox;
        p.y = (p.y - m_scene.y()) * s + oy;
    }
    return mapped;
}

PointRect OvStageCanvasView::mapToCanvas(const PointRect &viewRect) const
{
    const double s = viewScale();
    const double ox = (m_view->width() - m_scene.width() * s) / 2, oy = (m_view->height() - m_scene.height() * s) / 2;
    PointRect mapped = viewRect;
    for (DPOINT &p : mapped.pt) {
        p.x = (p.x - ox) / s + m_scene.x();
        p.y = (p.y - oy) / s + m_scene.y();
    }
    return mapped;
}

void OvStageCanvasView::placeFrame(OvRenderRectBase *rect)
{
    OvRenderRectFrame *border = rect->subFrame(OvRenderRectBase::Border);
    if (!border || border->info().coordinateSpace != st_RenderRectInfo::WindowSpace)
        return;
    border->dstRect() = mapToView(rect->dstRect());
    border->update(false);
}

void OvStageCanvasView::relayout()
{
    if (m_window)
        m_window->resize(std::max(1, m_view->width()), std::max(1, m_view->height()));
    const PointRect scene = OvPointRectGeometry::pointRectFromQRectF(m_scene);
    for (OvRenderRectBase *view : m_canvasViews) {
        view->srcRect() = scene;
        view->dstRect() = mapToView(scene);
        view->update(false);
    }
    for (const Entry &entry : m_entries)
        placeFrame(entry.rect);
}

void OvStageCanvasView::addToolBarWidget(QWidget *widget)
{
    if (!widget)
        return;
    widget->setParent(this);
    widget->setFixedSize(toolButtonSide, toolButtonSide);
    m_toolBar->insertWidget(m_toolBar->count() - 1, widget);
}

QWidget *OvStageCanvasView::addEditToolButton(const QString &picture, const QString &toolTip,
                                              const std::function<void()> &onClick)
{
    auto *button = new OvUILIB::OvToolButton(this);
    OvUILIB::setButtonImageFile(button, picture);
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::NoFocus);
    if (onClick)
        connect(button, &QPushButton::clicked, this, [onClick] { onClick(); });
    addToolBarWidget(button);
    return button;
}

// The plain view has no zoom or pan of its own: it always fits the scene.
void OvStageCanvasView::buildEditToolBar() {}

void OvStageCanvasView::customEvent(QEvent *event)
{
    const auto *message = dynamic_cast<OvDataEvent *>(event);
    if (!message)
        return;
    switch (int(event->type())) {
    case MsgRectAboutToRemove: {
        const int index = indexOf(static_cast<OvRenderRectBase *>(message->data()));
        if (index >= 0)
            dropEntry(index);
        m_canvasViews.removeOne(static_cast<OvRenderRectBase *>(message->data()));
        break;
    }
    case MsgCanvasInserted:
    case MsgCanvasRemoved:
        rebuildCanvasViews();
        break;
    default:
        break;
    }
}

void OvStageCanvasView::contextMenuEvent(QContextMenuEvent *event)
{
    QWidget *made = m_menuCreator ? m_menuCreator() : nullptr;
    if (auto *dynamic = qobject_cast<OvDynamicMenu *>(made))
        dynamic->execAt(event->globalPos());
    else if (auto *menu = qobject_cast<QMenu *>(made))
        menu->exec(event->globalPos());
    delete made;
    event->accept();
}

void OvStageCanvasView::resizeEvent(QResizeEvent *event)
{
    OvEditCanvas::resizeEvent(event);
    relayout();
}

bool OvStageCanvasView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize)
        relayout();
    return OvEditCanvas::eventFilter(watched, event);
}

// Its meta-object code stays with it, so that programs linking the output
// manager alone do not pull in the editor and the widgets it needs.
#include "moc_OvStageCanvasView.cpp"
