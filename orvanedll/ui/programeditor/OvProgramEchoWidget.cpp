#include "ui/programeditor/OvProgramEchoWidget.h"

#include "commands/OvUserCallerImpl.h"
#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/W6MonitorManager.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvWindowTargetHandOver.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "interfaces/IOrvaneFrame.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

namespace {

// EchoScreenAdded (1204) and EchoScreenGoing (1207) come from the output
// manager (OvMonitorManager::itemShownMessage, screenGoingMessage): 1204 as
// it makes or loads an output or screen, 1207 from a screen it is about to
// remove.
enum EchoViewMessage {
    EchoStageCreated = 2101,
    EchoStageRemoved = 2102,
    EchoCanvasInserted = 2104,
    EchoProjectClosing = 1160,
    EchoOutputChanged = 1203,
    EchoScreenAdded = OvMonitorManager::itemShownMessage,
    EchoScreenGoing = OvMonitorManager::screenGoingMessage,
    EchoSettingsChanged = 1102,
    EchoPreeditOutput = 1285,
    EchoOutputsRefreshing = 1019,
    EchoOutputsRefreshed = 1020,
};
const int echoViewMessages[] = {EchoStageCreated, EchoStageRemoved,   EchoCanvasInserted,   EchoProjectClosing,   EchoScreenAdded,
                            EchoSettingsChanged, EchoPreeditOutput, EchoOutputsRefreshing, EchoOutputsRefreshed};

bool echoSetting(const char *key)
{
    return OvConfiger::instance()->getConfigBool(QString::fromLatin1(key));
}

// A pointer sent as a value of type T* or as a bus pointer.
template <class T>
T *echoPointerOf(QEvent *event)
{
    if (const auto *message = dynamic_cast<OvAnyDataEvent *>(event)) {
        if (T *const *value = message->valueAs<T *>())
            return *value;
        if (QObject *const *object = message->valueAs<QObject *>())
            return dynamic_cast<T *>(*object);
    } else if (const auto *message = dynamic_cast<OvDataEvent *>(event)) {
        return static_cast<T *>(message->data());
    }
    return nullptr;
}

bool isEchoedStage(const OvStageItem *stage)
{
    return stage && (stage->guid() == OvStageItem::realOutputGuid || stage->guid() == OvStageItem::w6RealGuid);
}

IVideoPlayerCOM *echoPlayer()
{
    return OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
}

} // namespace

QPointF OvProgramEchoWidget::Mapping::map(double x, double y) const
{
    return QPointF((x - originX) * scale + offsetX, (y - originY) * scale + offsetY);
}

OvProgramEchoWidget::OvProgramEchoWidget(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("OvProgramEchoWidget"));
    registerSettings(OvConfiger::instance());
    surfaceWidget = new QWidget(this);
    surfaceWidget->setObjectName(QStringLiteral("echoSurface"));
    surfaceWidget->setAttribute(Qt::WA_NativeWindow);
    surfaceWidget->setUpdatesEnabled(false);
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        for (int id : echoViewMessages)
            bus->subscribe(this, id);
    // A host that builds its work page after the stages were announced
    // would otherwise leave the view unbound for good.
    if (OvStageManager *stages = Instance<OvStageManager>::existing())
        for (const QString &guid : {OvStageItem::realOutputGuid, OvStageItem::w6RealGuid})
            bindStage(stages->stage(guid));
}

// The Output panel is there to show the output: the regions are drawn
// unless the operator switched them off, and a stored false stays.
void OvProgramEchoWidget::registerSettings(OvConfiger *settings)
{
    settings->registerItem(QStringLiteral("EnableEchoRender"), true);
}

OvProgramEchoWidget::~OvProgramEchoWidget()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->removeReceiver(this);
    unbindStage();
    // The surface's native window outlives the echo while the core may
    // still present to it.
    OvWindowTargetHandOver::ownerGoing(surfaceWidget);
}

OvProgramEchoWidget::Mapping OvProgramEchoWidget::mappingFor(const QRectF &bounds, int width, int height)
{
    Mapping m;
    m.originX = int(bounds.x());
    m.originY = int(bounds.y());
    const int w = int(bounds.width());
    const int h = int(bounds.height());
    if (w <= 0 || h <= 0)
        return m;
    m.scale = std::min(float(width - 10) / float(w), float(height - 10) / float(h));
    m.offsetX = (float(width - 10) - m.scale * float(w)) / 2 + 5;
    m.offsetY = (float(height - 10) - m.scale * float(h)) / 2 + 5;
    return m;
}

PointRect OvProgramEchoWidget::mapRect(const PointRect &canvasRect) const
{
    PointRect mapped = canvasRect;
    for (int i = 0; i < 4; ++i) {
        const QPointF p = echoMapping.map(canvasRect.pt[i].x, canvasRect.pt[i].y);
        // Corners 2 and 3 are the bottom ones.
        mapped.pt[i] = {p.x(), p.y() + (i >= 2 ? 1 : 0)};
    }
    return mapped;
}

bool OvProgramEchoWidget::isW6Bound() const
{
    return stage && stage->guid() == OvStageItem::w6RealGuid;
}

QRectF OvProgramEchoWidget::screenBounds() const
{
    OvMonitorManager *manager = isW6Bound() ? static_cast<OvMonitorManager *>(W6MonitorManager::instance())
                                            : OvMonitorManager::instance();
    return manager ? manager->boundingRect(1) : QRectF(0, 0, 2048, 1300);
}

void OvProgramEchoWidget::computeMapping()
{
    screenArea = screenBounds();
    fitMapping();
}

// A resize leaves the screens where they are: their bounds are read again
// only when a screen comes, changes or goes.
void OvProgramEchoWidget::fitMapping()
{
    if (window)
        window->resize(width(), height());
    echoMapping = mappingFor(screenArea, width(), height());
}

QList<OvMonitorItem *> OvProgramEchoWidget::followedScreens() const
{
    QList<OvMonitorItem *> screens;
    for (const Followed &entry : followed)
        if (entry.screen)
            screens.append(entry.screen.data());
    return screens;
}

bool OvProgramEchoWidget::isRegion(const OvRenderRectBase *rect) const
{
    return window && rect->info().destination == window
           && rect->info().sourceKind == st_RenderRectInfo::SourceCanvasTarget;
}

// Every region is owned by the screen it shows, so the followed screens'
// own lists hold them all; the registry of every rectangle is not walked.
QList<OvRenderRectBase *> OvProgramEchoWidget::screenRects() const
{
    QList<OvRenderRectBase *> regions;
    for (OvMonitorItem *screen : followedScreens())
        for (OvRenderRectBase *rect : screen->getRenderRectList(nullptr))
            if (isRegion(rect))
                regions.append(rect);
    return regions;
}

// A screen's regions (one per canvas) all show its place on the canvas at
// the same place in the view: it is mapped once, and each of them updated.
void OvProgramEchoWidget::placeScreenRects()
{
    for (OvMonitorItem *screen : followedScreens()) {
        const st_MonitorInfoStru &record = screen->getInfo();
        const PointRect mapped = mapRect(record.position);
        for (OvRenderRectBase *rect : screen->getRenderRectList(nullptr)) {
            if (!isRegion(rect))
                continue;
            rect->srcRect() = record.position;
            rect->dstRect() = mapped;
            rect->info().angle = record.angle;
            rect->update(true);
        }
    }
}

void OvProgramEchoWidget::updateBackground(bool visible)
{
    if (!background)
        return;
    // The screens drawn here: a screen going away is still listed by the
    // manager while the view lets go of it.
    const bool noScreens = followedScreens().isEmpty();
    background->setVisible(visible && (!echoSetting("EnableEchoRender") || echoSetting("RT_BlackOutput") || noScreens), true);
}

// The view shows what the outputs show: a region of a canvas that no output
// draws (the stage's background with the editor's frames on it, a program
// opened ahead that waits for its cut) stays hidden, as the simulated
// monitors leave it out. Asked once per canvas, not once per region.
QHash<const void *, bool> OvProgramEchoWidget::canvasesReachingOutputs() const
{
    QHash<const void *, bool> reaching;
    if (stage)
        for (OvCanvasItem *canvas : stage->canvasInStage(true))
            reaching.insert(canvas->renderObject(), OvAnalogMonitor::showsCanvas(canvas));
    return reaching;
}

void OvProgramEchoWidget::updateScreenRects(bool visible)
{
    if (!OvRenderRectManager::existing())
        return;
    const bool shown = echoSetting("EnableEchoRender") && visible;
    const QHash<const void *, bool> reaching = canvasesReachingOutputs();
    for (OvRenderRectBase *rect :
         OvRenderRectManager::instance()->getRenderRectListOfGroup(st_RenderRectInfo::GroupEchoView))
        rect->setVisible(shown && reaching.value(rect->info().source, false), true);
}

void OvProgramEchoWidget::bindStage(OvStageItem *output)
{
    if (!isEchoedStage(output) || stage)
        return;
    IVideoPlayerCOM *core = echoPlayer();
    if (!core)
        return;
    stage = output;
    OvWindowTargetHandOver::handOver(std::exchange(window, nullptr), surfaceWidget);
    window = new OvRenderWindow(surfaceWidget);
    window->setBackColor(0xFF000000u);
    window->setName(QStringLiteral("回显窗口"));
    window->setVisible(isVisible());
    IOrvaneFrame *frame = nullptr;
    if (FAILED(core->CreateFrame(&frame)) || !frame)
        return;
    frame->SetName(L"EchoBackground");
    const FRAME_PROPERTY fill{0xFF000000u, 1, 3, 0, 0, 1, 0};
    frame->SetFrameInfo(&fill);
    st_RenderRectInfo info;
    info.owner = this;
    info.source = frame;
    info.sourceKind = st_RenderRectInfo::SourceFrame;
    info.coordinateSpace = st_RenderRectInfo::WindowSpace;
    info.destination = window;
    info.dstRect = OvPointRectGeometry::rectAt(0, 0, width(), height());
    background = OvRenderRectManager::instance()->addRenderRect(info);
    if (!background)
        return;
    background->setName(QStringLiteral("Frame[EchoBackground]->Window[%1]").arg(window->name()));
    background->setAutoDeleteSrcObj(true);
    computeMapping();
    // The screens known already get their regions of the stage's canvases.
    if (OvMonitorManager *manager = OvMonitorManager::instance())
        for (OvMonitorItem *screen : manager->screens())
            screenAdded(screen);
    relayout();
}

void OvProgramEchoWidget::unbindStage()
{
    if (OvRenderRectManager::existing()) {
        OvRenderRectManager::instance()->removeRenderRectByOwner(this);
        for (OvRenderRectBase *rect : screenRects())
            OvRenderRectManager::instance()->removeRenderRect(rect);
    }
    for (OvMonitorItem *screen : followedScreens())
        stopFollowing(screen);
    followed.clear();
    background = nullptr;
    // Not waited for: the window object goes once the core has let go.
    OvWindowTargetHandOver::handOver(std::exchange(window, nullptr), surfaceWidget);
    stage = nullptr;
}

void OvProgramEchoWidget::addScreenRect(OvCanvasItem *canvas, OvMonitorItem *screen)
{
    if (!canvas || !screen || !window || !canvas->coreTarget())
        return;
    const st_MonitorInfoStru &record = screen->getInfo();
    st_RenderRectInfo info;
    info.owner = screen;
    info.source = canvas->renderObject();
    info.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
    info.coordinateSpace = st_RenderRectInfo::WindowSpace;
    info.destination = window;
    info.srcRect = record.position;
    info.dstRect = mapRect(record.position);
    info.group = st_RenderRectInfo::GroupEchoView;
    info.visible = true;
    OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(info);
    if (!rect)
        return;
    rect->setName(QStringLiteral("Canvas[%1(%2)]->Window[%3]").arg(canvas->name(), record.name, window->name()));
    rect->setVisible(isVisible() && echoSetting("EnableEchoRender") && OvAnalogMonitor::showsCanvas(canvas), true);
    const auto entry = followed.find(screen);
    if (entry != followed.end())
        entry->regions.append({rect, rect->id()});
}

void OvProgramEchoWidget::screenAdded(OvMonitorItem *screen)
{
    if (!stage || !screen || !screen->isScreen() || screen->isW6() != isW6Bound())
        return;
    if (followed.contains(screen))
        return;
    followed.insert(screen, {screen, {}});
    connect(screen, &QObject::destroyed, this, &OvProgramEchoWidget::screenDestroyed);
    for (OvCanvasItem *canvas : stage->canvasInStage(true))
        addScreenRect(canvas, screen);
    if (OvMsgEngine *bus = OvMsgEngine::instance()) {
        bus->subscribe(this, EchoOutputChanged, screen);
        bus->subscribe(this, EchoScreenGoing, screen);
    }
    relayoutLater.request();
}

// The mapping is read again and every region placed and shown or hidden.
void OvProgramEchoWidget::relayout()
{
    if (stage) {
        computeMapping();
        placeScreenRects();
    }
    updateBackground(isVisible());
    updateScreenRects(isVisible());
}


void OvProgramEchoWidget::unsubscribeScreen(const QObject *screen)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance()) {
        bus->unsubscribeSender(this, EchoOutputChanged, screen);
        bus->unsubscribeSender(this, EchoScreenGoing, screen);
    }
}

void OvProgramEchoWidget::stopFollowing(OvMonitorItem *screen)
{
    unsubscribeScreen(screen);
    disconnect(screen, &QObject::destroyed, this, &OvProgramEchoWidget::screenDestroyed);
    followed.remove(screen);
}

void OvProgramEchoWidget::screenGoing(OvMonitorItem *screen)
{
    if (!screen)
        return;
    stopFollowing(screen);
    relayoutLater.request();
}

// A followed screen destroyed without going away through the output manager.
// Its regions still name it as their owner: they are let go of as ownerless
// (the registry would otherwise tell the dead owner), each found by its id.
// The manager is asked for the screens left only once the destroying is
// over: a registry that deletes its items with itself still lists them.
void OvProgramEchoWidget::screenDestroyed(QObject *gone)
{
    unsubscribeScreen(gone);
    const Followed entry = followed.take(gone);
    if (OvRenderRectManager::existing()) {
        OvRenderRectManager *rects = OvRenderRectManager::instance();
        for (const auto &[rect, id] : entry.regions)
            if (rects->renderRectExisted(rect, id)) {
                rect->info().owner = nullptr;
                rects->removeRenderRect(rect);
            }
    }
    relayoutLater.request();
}

void OvProgramEchoWidget::applyOutputTop()
{
    if (!window || !OvMonitorManager::instance() || OvMonitorManager::instance()->monitors().isEmpty())
        return;
    window->setVisible(!echoSetting("OutputTop") && isVisible());
}

void OvProgramEchoWidget::previewOutput(QEvent *event)
{
    // The pre-edit program goes out only when no switch is running.
    if (!Instance<OvSwitchDetector>::instance()->isIdle())
        return;
    bool send = echoPointerOf<OvProgramItem>(event) != nullptr;
    if (!send)
        if (OvProgramManager *programs = OvProgramManager::existing())
            for (OvProgramItem *program : programs->programs())
                send = send || program->isProgramUsing();
    if (send)
        OvUserCallerImpl::instance()->preeditOutput(true);
}

void OvProgramEchoWidget::customEvent(QEvent *event)
{
    const int id = int(event->type());
    event->accept();
    switch (id) {
    case EchoStageCreated:
        bindStage(echoPointerOf<OvStageItem>(event));
        return;
    case EchoStageRemoved:
        if (stage && echoPointerOf<OvStageItem>(event) == stage)
            unbindStage();
        return;
    case EchoCanvasInserted: {
        // The canvas tells whose it is: another stage's insert is not ours.
        OvCanvasItem *canvas = echoPointerOf<OvCanvasItem>(event);
        if (!stage || !canvas || !stage->canvasInStage(true).contains(canvas))
            return;
        // Only followed screens get regions, so that each region's owner is
        // watched; a screen not followed yet is followed now, which gives it
        // its regions of every canvas, this one too.
        if (OvMonitorManager *manager = OvMonitorManager::instance())
            for (OvMonitorItem *screen : manager->screens()) {
                if (followed.contains(screen))
                    addScreenRect(canvas, screen);
                else
                    screenAdded(screen);
            }
        // A stage announces a program's canvas before it gives it the
        // program: the regions are placed, and whether they show decided,
        // once that is done.
        relayoutLater.request();
        return;
    }
    case EchoScreenAdded:
        screenAdded(echoPointerOf<OvMonitorItem>(event));
        return;
    case EchoOutputChanged:
        relayoutLater.request();
        return;
    case EchoScreenGoing:
        screenGoing(echoPointerOf<OvMonitorItem>(event));
        return;
    case EchoProjectClosing:
        update();
        return;
    case EchoPreeditOutput:
        previewOutput(event);
        return;
    case EchoOutputsRefreshing:
        if (window)
            window->setVisible(isVisible());
        return;
    case EchoOutputsRefreshed:
        applyOutputTop();
        return;
    case EchoSettingsChanged: {
        const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
        const QStringList *keys = message ? message->valueAs<QStringList>() : nullptr;
        if (!keys)
            return;
        if (keys->contains(QStringLiteral("OutputTop")))
            applyOutputTop();
        if (keys->contains(QStringLiteral("EnableEchoRender"))) {
            updateBackground(isVisible());
            updateScreenRects(isVisible());
        }
        return;
    }
    default:
        return;
    }
}

void OvProgramEchoWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    surfaceWidget->setGeometry(rect());
    if (background) {
        background->dstRect() = OvPointRectGeometry::rectAt(0, 0, width(), height());
        background->update(true);
    }
    if (stage) {
        fitMapping();
        placeScreenRects();
    }
    emit sizeChanged();
}

void OvProgramEchoWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    updateScreenRects(true);
    updateBackground(true);
    if (window)
        window->setVisible(true);
    emit showSignal();
}

void OvProgramEchoWidget::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    if (window)
        window->setVisible(false);
    emit hideSignal();
}

void OvProgramEchoWidget::paintEvent(QPaintEvent *event)
{
    if (IVideoPlayerCOM *core = echoPlayer())
        core->RequestRefresh();
    QFrame::paintEvent(event);
}
