// The canvas editor's view: its form, the stage and render window it shows,
// zoom, scrolling, the mapping between canvas, widget and window
// coordinates, fitting the view, the tool bar, the context menu, drops and
// the application-wide key state. Editing is in the files beside it.
#include "stage/OvRenderEditWidget.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRectCollisionDetector.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvWindowTargetHandOver.h"
#include "stage/OvStageItem.h"
#include "stage/OvStagePictures.h"

#include "media/OvVideoPlayerLoader.h"
#include "screen/OvPointerGrab.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "menus/OvDynamicMenu.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvKeptFrame.h"
#include "widgets/OvKeptScrollBar.h"
#include "widgets/OvPictureButtonFrame.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QMenu>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>
#include <atomic>

namespace {

using namespace OvPointRectGeometry;

std::atomic<float> &sharedPixelRatio()
{
    static std::atomic<float> ratio{1.0f};
    return ratio;
}

void setRunTimeFlag(const char *key, bool on)
{
    OvConfiger::instance()->setConfigValue(QString::fromLatin1(key), on);
}

const char *const altKey = "RT_AltKeyPress";
const char *const shiftKey = "RT_ShiftKeyPress";

} // namespace

float OvRenderEditWidget::processPixelRatio()
{
    return sharedPixelRatio().load();
}

void OvRenderEditWidget::setProcessPixelRatio(float ratio)
{
    sharedPixelRatio().store(ratio > 0 ? ratio : 1.0f);
}

OvRenderEditWidget::OvRenderEditWidget(QWidget *parent) : QWidget(parent)
{
    buildForm();
    m_renderArea->setUpdatesEnabled(false);   // the player core draws into it
    m_pixelRatio = processPixelRatio();
    resetZoomTable();
    m_infoLock = std::make_unique<QReadWriteLock>(QReadWriteLock::Recursive);
    m_detector = new OvRectCollisionDetector(this);
    m_detector->setMapper(this);
    for (QScrollBar *bar : {m_xAxisScrollbar, m_yAxisScrollbar}) {
        bar->setSingleStep(100);
        connect(bar, &QScrollBar::valueChanged, this, &OvRenderEditWidget::onScrollPosChanged);
    }
    setFocusPolicy(Qt::StrongFocus);
    registerShortcuts();
    qApp->installEventFilter(this);
    installEventFilter(this);
    OvMsgEngine *bus = OvMsgEngine::instance();
    bus->subscribe(this, MsgScreenPixelRatio);
    bus->subscribe(this, MsgProjectOpened);
    OvStagePictures::ensureLoaded();
}

OvRenderEditWidget::~OvRenderEditWidget()
{
    releaseCursor();
    qApp->removeEventFilter(this);
    OvMsgEngine::instance()->removeReceiver(this);
    setStage(nullptr);
    OvWindowTargetHandOver::handOver(std::exchange(m_viewWindow, nullptr), m_renderArea);
    if (OvRenderRectManager *rects = Instance<OvRenderRectManager>::existing())
        rects->removeRenderRectByOwner(this);
    // The view's native window outlives the editor while the core may still
    // present to it.
    OvWindowTargetHandOver::ownerGoing(m_renderArea);
}

void OvRenderEditWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvRenderEditWidget"));
    resize(917, 524);
    setWindowTitle(QStringLiteral("OvRenderEditWidget"));
    setWhatsThis(QString());
    setStyleSheet(QStringLiteral("QWidget#OvRenderEditWidget{background:#2C2D2E;}\n"
                                 "QFrame#frame_2{background:transparent;}"));
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(0);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);

    m_renderArea = new OvUILIB::OvKeptFrame(this, QFrame::StyledPanel | QFrame::Raised);
    m_renderArea->setObjectName(QStringLiteral("renderArea"));
    m_renderArea->setStyleSheet(QStringLiteral("background:rgb(0, 0, 0);"));
    m_gridLayout->addWidget(m_renderArea, 0, 0);

    // The column beside the view paints its tools itself; side widgets go
    // above them in a frame made for the first.
    m_frame = new OvUILIB::OvPictureButtonFrame(this, QStringLiteral("frame"), QFrame::StyledPanel | QFrame::Raised);
    // As wide as the 28 x 28 tools it holds inside its 1-pixel frame.
    m_frame->setMinimumSize(30, 0);
    m_frame->setMaximumSize(30, 16777215);
    m_frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_frame->setStyleSheet(QStringLiteral("QFrame#frame{background-color:#0B0B0B;}"));
    m_columnLayout = new QVBoxLayout(m_frame);
    m_columnLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_columnLayout->setSpacing(0);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_sideRoom = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_columnLayout->addItem(m_sideRoom);
    m_toolLayout = new QVBoxLayout();
    m_toolLayout->setSpacing(3);
    m_toolLayout->setContentsMargins(0, 5, 0, 5);
    m_columnLayout->addLayout(m_toolLayout);
    m_gridLayout->addWidget(m_frame, 0, 1);

    m_yAxisScrollbar = new OvUILIB::OvKeptScrollBar(Qt::Vertical, this);
    m_yAxisScrollbar->setObjectName(QStringLiteral("yAxisScrollbar"));
    m_gridLayout->addWidget(m_yAxisScrollbar, 0, 2);
    m_xAxisScrollbar = new OvUILIB::OvKeptScrollBar(Qt::Horizontal, this);
    m_xAxisScrollbar->setObjectName(QStringLiteral("xAxisScrollbar"));
    m_xAxisScrollbar->setStyleSheet(QString());
    m_gridLayout->addWidget(m_xAxisScrollbar, 1, 0, 1, 2);
}

// ---------------------------------------------------------------- view

void OvRenderEditWidget::resetZoomTable()
{
    m_zoomTable = {1.0f,  0.9f,  0.81f, 0.7f,  0.65f, 0.63f, 0.5f,   0.45f,  0.4f,   0.36f,  0.3f,   0.27f,    0.2f,
                   0.18f, 0.16f, 0.14f, 0.12f, 0.1f,  0.09f, 0.081f, 0.072f, 0.064f, 0.05f,  0.045f, 0.03125f};
}

float OvRenderEditWidget::zoomFactor() const
{
    return m_zoomTable.value(m_zoomIndex, 1.0f);
}

int OvRenderEditWidget::renderPixelWidth() const
{
    return int(m_renderArea->width() * m_pixelRatio);
}

int OvRenderEditWidget::renderPixelHeight() const
{
    return int(m_renderArea->height() * m_pixelRatio);
}

void OvRenderEditWidget::setZoomFactor(float factor)
{
    if (m_zoomTable.isEmpty())
        return;
    int index = 0;
    if (factor >= m_zoomTable.first()) {
        index = 0;
    } else if (factor <= m_zoomTable.last()) {
        index = m_zoomTable.size() - 1;
    } else {
        index = int(std::find_if(m_zoomTable.cbegin(), m_zoomTable.cend(), [factor](float f) { return f <= factor; })
                    - m_zoomTable.cbegin());
        if (index > 0 && m_zoomTable.at(index - 1) - factor < factor - m_zoomTable.at(index))
            --index;
    }
    m_zoomIndex = index;
    applyZoomIndex(index);
}

void OvRenderEditWidget::applyZoomIndex(int index)
{
    const float factor = m_zoomTable.value(index, 1.0f);
    m_viewExtent = QSize(int(m_renderArea->width() * m_pixelRatio / factor),
                         int(m_renderArea->height() * m_pixelRatio / factor));
    layoutView();
}

void OvRenderEditWidget::updateScrollRanges()
{
    const float z = zoomFactor();
    m_xAxisScrollbar->setRange(0, int(m_workspaceWidth - renderPixelWidth() / z));
    m_yAxisScrollbar->setRange(0, int(m_workspaceHeight - renderPixelHeight() / z));
    m_xAxisScrollbar->setPageStep(800);
    m_yAxisScrollbar->setPageStep(800);
    OvMsgEngine::instance()->sendMessage(this, MsgViewChanged, std::any(), true);
}

void OvRenderEditWidget::onBtnScaleAdd()
{
    if (m_zoomIndex <= 0)
        return;
    applyZoomIndex(--m_zoomIndex);
    updateScrollRanges();
}

void OvRenderEditWidget::onBtnScaleSub()
{
    if (m_zoomIndex >= m_zoomTable.size() - 1)
        return;
    applyZoomIndex(++m_zoomIndex);
    updateScrollRanges();
}

void OvRenderEditWidget::onScrollPosChanged(int)
{
    m_viewOrigin = QPoint(m_xAxisScrollbar->value(), m_yAxisScrollbar->value());
    layoutView();
}

void OvRenderEditWidget::onBtnBackToOrigin()
{
    m_xAxisScrollbar->setSliderPosition(0);
    m_yAxisScrollbar->setSliderPosition(0);
}

void OvRenderEditWidget::setScrollPosition(int x, int y)
{
    m_xAxisScrollbar->setValue(x);
    m_yAxisScrollbar->setValue(y);
}

void OvRenderEditWidget::setWorkspaceSize(int width, int height)
{
    m_workspaceWidth = width;
    m_workspaceHeight = height;
    updateScrollRanges();
}

void OvRenderEditWidget::layoutView()
{
    const int wp = renderPixelWidth();
    const int hp = renderPixelHeight();
    if (m_stage && m_viewWindow) {
        const PointRect visible = viewPointRect();
        const PointRect whole = OvPointRectGeometry::rectAt(0, 0, wp, hp);
        for (OvCanvasItem *canvas : m_stage->canvasInStage(true)) {
            for (OvRenderRectBase *view : canvas->getRenderRectList(nullptr)) {
                if (view->info().destination != m_viewWindow)
                    continue;
                view->srcRect() = visible;
                view->dstRect() = whole;
                view->update(false);
            }
        }
    }
    for (OvRenderRectBase *rect : editRects())
        rect->update(false);
    OvMsgEngine::instance()->sendMessage(this, MsgViewChanged, std::any(), true);
}

PointRect OvRenderEditWidget::viewPointRect() const
{
    return pointRectFromQRectF(QRectF(m_viewOrigin, m_viewExtent));
}

PointRect OvRenderEditWidget::mapToView(const PointRect &canvasRect) const
{
    const double z = zoomFactor();
    PointRect mapped = canvasRect;
    for (DPOINT &corner : mapped.pt)
        corner = DPOINT{(corner.x - m_viewOrigin.x()) * z, (corner.y - m_viewOrigin.y()) * z};
    return mapped;
}

PointRect OvRenderEditWidget::mapToWidget(const PointRect &canvasRect) const
{
    const double scale = double(zoomFactor()) / m_pixelRatio;
    PointRect mapped = canvasRect;
    for (DPOINT &corner : mapped.pt)
        corner = DPOINT{(corner.x - m_viewOrigin.x()) * scale, (corner.y - m_viewOrigin.y()) * scale};
    return mapped;
}

PointRect OvRenderEditWidget::mapToCanvas(const PointRect &widgetRect) const
{
    const double z = zoomFactor();
    PointRect mapped = widgetRect;
    for (DPOINT &corner : mapped.pt)
        corner = DPOINT{m_pixelRatio * corner.x / z + m_viewOrigin.x(), m_pixelRatio * corner.y / z + m_viewOrigin.y()};
    return mapped;
}

QPointF OvRenderEditWidget::widgetToCanvas(const QPointF &point) const
{
    const double z = zoomFactor();
    const QPoint area = m_renderArea->pos();
    return QPointF(m_pixelRatio * (point.x() - area.x()) / z + m_viewOrigin.x(),
                   m_pixelRatio * (point.y() - area.y()) / z + m_viewOrigin.y());
}

int OvRenderEditWidget::mapLength(int windowPixels) const
{
    return int(double(windowPixels) * m_pixelRatio / double(zoomFactor()));
}

bool OvRenderEditWidget::isCursorInWorkspace() const
{
    const PointRect workspace = makeRotatedPointRect({0, 0}, 0, float(m_workspaceWidth), float(m_workspaceHeight));
    return containsPoint(workspace, fromQPointF(widgetToCanvas(mapFromGlobal(QCursor::pos()))));
}

bool OvRenderEditWidget::isCursorOverRect(OvRenderRectBase *rect) const
{
    if (!rect)
        return false;
    return containsPoint(mapToWidget(rect->dstRect()), fromQPointF(mapFromGlobal(QCursor::pos())));
}

void OvRenderEditWidget::fitRectIntoView(PointRect &area) const
{
    float w = 0, h = 0;
    sideLengths(area, w, h);
    const float viewW = float(m_viewExtent.width());
    const float viewH = float(m_viewExtent.height());
    if (w > viewW || h > viewH) {
        const float c = std::min(viewW / w, viewH / h);
        const float dx = (w - c * w) * 0.5f;
        const float dy = (h - c * h) * 0.5f;
        adjust(area, dx, dy, -dx, -dy);
    }
    sideLengths(area, w, h);
    if (area.pt[0].x < 0)
        moveTopLeft(area, 0, float(area.pt[0].y));
    if (area.pt[0].y < 0)
        moveTopLeft(area, float(area.pt[0].x), 0);
    if (area.pt[3].x > m_viewOrigin.x() + viewW)
        moveTopLeft(area, m_viewOrigin.x() + viewW - w, float(area.pt[0].y));
    if (area.pt[3].y > m_viewOrigin.y() + viewH)
        moveTopLeft(area, float(area.pt[0].x), m_viewOrigin.y() + viewH - h);
}

void OvRenderEditWidget::updateSceneRect()
{
    if (!m_stage)
        return;
    QRectF scene(0, 0, 3840, 2160);
    const QList<OvRenderRectBase *> rects = editRects();
    if (!rects.isEmpty()) {
        QList<PointRect> areas;
        for (OvRenderRectBase *rect : rects)
            areas.append(rect->dstRect());
        scene = pointRectToQRectF(boundingPointRect(areas));
        const QRect shown = pointRectToQRectF(mapToWidget(pointRectFromQRectF(scene))).toRect();
        if (m_renderArea->geometry().contains(shown))
            return;
        scene.setWidth(int(scene.width()) <= 3840 ? 3840 : int(scene.width()));
        scene.setHeight(int(scene.height()) <= 2160 ? 2160 : int(scene.height()));
    }
    const float f = std::min(float(m_renderArea->width()) / float(scene.width()),
                             float(m_renderArea->height()) / float(scene.height()));
    const float limit = std::min(1.0f, f);
    const auto first = std::find_if(m_zoomTable.cbegin(), m_zoomTable.cend(), [limit](float z) { return z <= limit; });
    m_zoomIndex = first == m_zoomTable.cend() ? m_zoomTable.size() - 1 : int(first - m_zoomTable.cbegin());
    applyZoomIndex(m_zoomIndex);
    updateScrollRanges();
    m_xAxisScrollbar->setValue(int(scene.x()));
    m_yAxisScrollbar->setValue(int(scene.y()));
}

// ---------------------------------------------------------------- stage

void OvRenderEditWidget::createViewWindow(const QString &name)
{
    if (m_viewWindow)
        return;
    m_viewWindow = new OvRenderWindow(m_renderArea);
    m_viewWindow->setName(name);
    m_viewWindow->resize(m_renderArea->width(), m_renderArea->height());
    m_viewWindow->setFPS(false);
    createOverlayRects();
}

void OvRenderEditWidget::addCanvasView(OvCanvasItem *canvas)
{
    if (!canvas || !m_viewWindow)
        return;
    st_RenderRectInfo info;
    info.owner = canvas;
    info.source = canvas->renderObject();
    info.destination = m_viewWindow;
    info.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
    info.coordinateSpace = st_RenderRectInfo::WindowSpace;
    info.group = st_RenderRectInfo::GroupPreEditStage;
    info.visible = true;
    info.srcRect = viewPointRect();
    info.dstRect = OvPointRectGeometry::rectAt(0, 0, renderPixelWidth(), renderPixelHeight());
    if (OvRenderRectBase *view = OvRenderRectManager::instance()->addRenderRect(info))
        view->setName(QStringLiteral("Canvas[%1]->Window[%2]").arg(canvas->name(), m_viewWindow->name()));
}

OvStageItem *OvRenderEditWidget::stage() const
{
    return m_stage.data();
}

void OvRenderEditWidget::setStage(OvStageItem *stage)
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (m_stage) {
        bus->unsubscribeSender(this, OvStageItem::MsgCanvasInserted, m_stage);
        // The stage left behind must not keep naming a window that goes
        // with this editor (or later, once the core lets go of it).
        if (m_viewWindow && m_stage->performWindow() == m_viewWindow && m_stage != stage)
            m_stage->setPerformWindow(nullptr);
    }
    m_stage = stage;
    if (stage) {
        if (!m_viewWindow)
            createViewWindow(stage->name());
        stage->setPerformWindow(m_viewWindow);
        resetZoomTable();
        setZoomFactor(zoomFactor());
        updateScrollRanges();
        for (OvCanvasItem *canvas : stage->canvasInStage(true))
            addCanvasView(canvas);
        updateSceneRect();
        bus->subscribe(this, OvStageItem::MsgCanvasInserted, stage);
        return;
    }
    finishGesture();
    for (OvRenderRectBase *rect : editRects())
        removeEditRect(rect);
    m_currentRect = nullptr;
    m_pressedRect = nullptr;
    for (OvRenderRectBase *&indicator : m_indicators)
        indicator = nullptr;
    m_multiSelectFrame = nullptr;
    if (OvRenderRectManager *rects = Instance<OvRenderRectManager>::existing())
        rects->removeRenderRectByOwner(this);
    // Not waited for: the window object goes once the core has let go.
    OvWindowTargetHandOver::handOver(std::exchange(m_viewWindow, nullptr), m_renderArea);
}

void OvRenderEditWidget::setUndoStack(QUndoStack *stack)
{
    m_undoStack = stack;
    m_gestureId = QUuid::createUuid();
}

void OvRenderEditWidget::setViewVisible(bool visible)
{
    if (m_viewWindow)
        m_viewWindow->setVisible(visible);
}

void OvRenderEditWidget::setViewBackColor(int colour)
{
    if (m_viewWindow)
        m_viewWindow->setBackColor(uint32_t(colour));
}

void OvRenderEditWidget::setViewFPS(int fps)
{
    if (m_viewWindow)
        m_viewWindow->setFPS(fps != 0);
}

void OvRenderEditWidget::addTool(const QString &name, const QImage &strip, const QString &tip)
{
    const bool first = m_frame->buttonNames().isEmpty();
    m_toolLayout->addItem(m_frame->addButton(name, QSize(28, 28)));
    m_frame->setButtonStrip(name, strip);
    m_frame->setButtonToolTip(name, tip);
    if (first)
        moveToolsLastInTabOrder();
}

// After everything made before the first tool, as that tool's button stood
// when each tool was a widget of its own.
void OvRenderEditWidget::moveToolsLastInTabOrder()
{
    QWidget *top = window();
    QWidget *last = top->previousInFocusChain();
    while (last != top && (last == m_frame || m_frame->isAncestorOf(last) || last->focusPolicy() == Qt::NoFocus))
        last = last->previousInFocusChain();
    if (last != top)
        QWidget::setTabOrder(last, m_frame);
}

void OvRenderEditWidget::addEditToolButton(const QString &name, const QString &picture, const QString &tip,
                                           const std::function<void()> &action)
{
    addTool(name, OvUILIB::buttonPicture(picture), tip);
    connect(m_frame, &OvUILIB::OvPictureButtonFrame::clicked, this, [name, action](const QString &clicked) {
        if (clicked == name && action)
            action();
    });
}

void OvRenderEditWidget::addCheckableToolButton(const QString &name, const QString &unchecked,
                                                const QString &checked, const QString &tip, bool on,
                                                const std::function<void(bool)> &toggled)
{
    addTool(name, OvUILIB::buttonPicture(unchecked), tip);
    m_frame->setButtonCheckable(name, OvUILIB::buttonPicture(checked));
    m_frame->setButtonChecked(name, on);
    connect(m_frame, &OvUILIB::OvPictureButtonFrame::toggled, this,
            [name, toggled](const QString &button, bool state) {
                if (button == name && toggled)
                    toggled(state);
            });
}

// The owner calls this once after its own buttons, so that they come first.
void OvRenderEditWidget::buildEditToolBar()
{
    // The texts are marked here so that the catalogue holds them; tr() then
    // finds their translation by the same source text.
    const auto tip = [](const char *text, const char *key) {
        return tr(text) + QStringLiteral("[%1]").arg(QLatin1String(key));
    };
    addEditToolButton(QStringLiteral("btnBackToOrigin"),
                      QStringLiteral(":/canvas/Resources/canvas/btn_huiyuandian_dis_nor_hot_press.png"),
                      tip(QT_TR_NOOP("回到画布原点"), "Ctrl+R"), [this] { onBtnBackToOrigin(); });
    addEditToolButton(QStringLiteral("btnScaleAdd"),
                      QStringLiteral(":/canvas/Resources/canvas/btn_fangda_dis_nor_hot_press.png"),
                      tip(QT_TR_NOOP("画布比例放大"), "Ctrl++"), [this] { onBtnScaleAdd(); });
    addEditToolButton(QStringLiteral("btnScaleSub"),
                      QStringLiteral(":/canvas/Resources/canvas/btn_suoxiao_dis_nor_hot_press.png"),
                      tip(QT_TR_NOOP("画布比例缩小"), "Ctrl+-"), [this] { onBtnScaleSub(); });
}

void OvRenderEditWidget::addSideWidget(QWidget *widget)
{
    if (!m_frame2) {
        m_frame2 = new QFrame(m_frame);
        m_frame2->setObjectName(QStringLiteral("frame_2"));
        m_frame2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        m_frame2->setFrameShape(QFrame::StyledPanel);
        m_frame2->setFrameShadow(QFrame::Raised);
        m_widgetLayout = new QVBoxLayout(m_frame2);
        m_widgetLayout->setObjectName(QStringLiteral("widgetLayout"));
        m_widgetLayout->setSpacing(6);
        m_widgetLayout->setContentsMargins(0, 0, 0, 0);
        // The frame takes the room the empty column kept above the tools.
        m_columnLayout->removeItem(m_sideRoom);
        delete m_sideRoom;
        m_sideRoom = nullptr;
        m_columnLayout->insertWidget(0, m_frame2);
    }
    widget->setParent(this);
    m_widgetLayout->addWidget(widget);
}

void OvRenderEditWidget::setPanMode(bool on)
{
    m_panMode = on;
    m_renderArea->setCursor(on ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

// ---------------------------------------------------------------- events

void OvRenderEditWidget::showEvent(QShowEvent *event)
{
    if (m_viewWindow)
        m_viewWindow->setVisible(true);
    if (m_layoutPending) {
        m_layoutPending = false;
        m_zoomIndex = 0;
        updateSceneRect();
    }
    QWidget::showEvent(event);
}

void OvRenderEditWidget::hideEvent(QHideEvent *event)
{
    releaseCursor();
    if (m_viewWindow)
        m_viewWindow->setVisible(false);
    QWidget::hideEvent(event);
}

void OvRenderEditWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_viewWindow)
        m_viewWindow->resize(m_renderArea->width(), m_renderArea->height());
    if (!isVisible()) {
        m_layoutPending = true;
        return;
    }
    if (m_layoutPending) {
        resetZoomTable();
        updateSceneRect();
    }
    applyZoomIndex(m_zoomIndex);
}

void OvRenderEditWidget::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 8;
    if (steps == 0)
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier) {
        if (steps < 0)
            onBtnScaleSub();
        else
            onBtnScaleAdd();
    } else if (modifiers == Qt::ShiftModifier) {
        m_xAxisScrollbar->setValue(m_xAxisScrollbar->value() - 10 * steps);
    } else {
        m_yAxisScrollbar->setValue(m_yAxisScrollbar->value() - 10 * steps);
    }
    event->accept();
}

void OvRenderEditWidget::contextMenuEvent(QContextMenuEvent *event)
{
    const QList<QAction *> own = actions();
    if (m_menuCreator) {
        QWidget *made = m_menuCreator();
        auto *menu = qobject_cast<QMenu *>(made);
        if (!menu) {
            delete made;
            return;
        }
        if (!own.isEmpty())
            menu->addActions(own);
        if (auto *dynamic = qobject_cast<OvDynamicMenu *>(menu))
            dynamic->execAt(event->globalPos());
        else
            menu->exec(event->globalPos());
        delete menu;
        return;
    }
    if (own.isEmpty())
        return;
    QMenu menu(this);
    menu.addActions(own);
    menu.exec(event->globalPos());
}

void OvRenderEditWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_dragEnterHandler && m_dragEnterHandler(this, event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void OvRenderEditWidget::dragMoveEvent(QDragMoveEvent *) {}

void OvRenderEditWidget::dropEvent(QDropEvent *event)
{
    if (m_dropHandler && m_dropHandler(this, event))
        event->accept();
    else
        event->ignore();
}

void OvRenderEditWidget::enterEvent(QEvent *event)
{
    m_hovered = true;
    QWidget::enterEvent(event);
}

void OvRenderEditWidget::leaveEvent(QEvent *event)
{
    m_hovered = false;
    QWidget::leaveEvent(event);
}

void OvRenderEditWidget::trackKeyState(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Alt || key->modifiers().testFlag(Qt::AltModifier))
            setRunTimeFlag(altKey, true);
        if (key->key() == Qt::Key_Shift || key->modifiers().testFlag(Qt::ShiftModifier))
            setRunTimeFlag(shiftKey, true);
        break;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Alt || !key->modifiers().testFlag(Qt::AltModifier))
            setRunTimeFlag(altKey, false);
        if (key->key() == Qt::Key_Shift || !key->modifiers().testFlag(Qt::ShiftModifier))
            setRunTimeFlag(shiftKey, false);
        break;
    }
    case QEvent::DragMove: {
        const auto *drag = static_cast<QDragMoveEvent *>(event);
        setRunTimeFlag(altKey, drag->keyboardModifiers().testFlag(Qt::AltModifier));
        setRunTimeFlag(shiftKey, drag->keyboardModifiers().testFlag(Qt::ShiftModifier));
        break;
    }
    default:
        break;
    }
}

bool OvRenderEditWidget::eventFilter(QObject *watched, QEvent *event)
{
    trackKeyState(event);
    // A release anywhere ends a confinement (the button may come up over
    // another window).
    if (event->type() == QEvent::MouseButtonRelease && (m_cursorConfined || m_confineAsked))
        releaseCursor();
    if (watched == this && event->type() == QEvent::Paint) {
        if (IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player())
            core->RequestRefresh();
    }
    return QWidget::eventFilter(watched, event);
}

void OvRenderEditWidget::customEvent(QEvent *event)
{
    const int id = int(event->type());
    auto *pointer = dynamic_cast<OvDataEvent *>(event);
    auto *rect = pointer ? static_cast<OvRenderRectBase *>(pointer->data()) : nullptr;
    switch (id) {
    case MsgScreenPixelRatio:
        if (const auto *message = dynamic_cast<OvAnyDataEvent *>(event)) {
            const int *ratio = message->valueAs<int>();
            if (ratio && *ratio > 0 && *ratio != int(m_pixelRatio)) {
                m_pixelRatio = float(*ratio);
                resetZoomTable();
                updateSceneRect();
            }
        }
        break;
    case MsgProjectOpened:
        updateSceneRect();
        break;
    case OvStageItem::MsgCanvasInserted:
        // Only a canvas the shown stage holds is taken.
        if (pointer && m_stage) {
            auto *canvas = static_cast<OvCanvasItem *>(pointer->data());
            if (m_stage->indexOfCanvas(canvas) >= 0)
                addCanvasView(canvas);
        }
        break;
    case OvRenderRectManager::MsgAboutToRemove:
        removeEditRect(rect);
        break;
    case OvRenderRectBase::MsgGeometryChanged:
    case OvRenderRectBase::MsgVisibilityChanged:
    case OvRenderRectBase::MsgBorderFrameChanged:
        if (isEditRect(rect))
            refreshCollisionEntry(rect);
        break;
    default:
        QWidget::customEvent(event);
    }
}

// Its meta-object code lives here, so that linking the other rectangle classes
// (whose meta-object code is gathered into one object) does not pull in the
// editor and, through it, stages and programs.
#include "moc_OvRenderEditWidget.cpp"
