#include "displays/OvAnalogMonitor.h"

#include "displays/OvDeforMergeManager.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorRenderWindow.h"
#include "displays/OvOutputPictureMaker.h"
#include "displays/OvOutputWindowPlace.h"
#include "displays/OvScreenItem.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStageItem.h"
#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvWindowServices.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvStageManager.h"
#include "stage/SwitchEffectState.h"
#include "stage/OvRenderEffectorBase.h"

#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "singleton/Instance.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "windowfilters/OvWindowStacking.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

namespace {
constexpr int cursorChangedMessage = 1209;
constexpr int outputChangedMessage = 1203;
constexpr int fileAddedMessage = 1259;
constexpr int settingsChangedMessage = 1102;
constexpr int projectOpenedMessage = 1158;
constexpr int screenOrderMessage = 1205;
constexpr int canvasInsertedMessage = 2104;
constexpr int watermarkChangedMessage = 1009;
constexpr int programOpenedMessage = 1254;
constexpr int monitorMessages[] = {cursorChangedMessage, outputChangedMessage, fileAddedMessage,
                                   settingsChangedMessage, projectOpenedMessage, screenOrderMessage,
                                   canvasInsertedMessage, watermarkChangedMessage, programOpenedMessage};
// The settings whose change the render target follows, with their bit.
const QPair<const char *, int> renderSettingKeys[] = {{"enableBLN", OvAnalogMonitor::PreventCrash},
                                                      {"RT_DrawLine", OvAnalogMonitor::TestLine},
                                                      {"OvFS", OvAnalogMonitor::FrameSyncStamp}};
// Where the slogan's band starts on the 3840 x 2160 output picture.
constexpr int sloganTop = 1780;
// The top of the output picture's shade, and what a window shows before its
// picture is made.
constexpr QRgb pictureTop = 0xff141822;

QString outputSlogan()
{
    return OvConfiger::instance()->value(QStringLiteral("OutputSlogan")).toString();
}

bool &monitorsLocked()
{
    static bool locked = false;
    return locked;
}
}

OvAnalogMonitor::OvAnalogMonitor(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("OvSimulationMonitor"));
    setAttribute(Qt::WA_NativeWindow);
    resize(477, 347);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_playArea = new QFrame(this);
    m_playArea->setObjectName(QStringLiteral("playarea"));
    m_playArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Black behind the core's pictures. A palette, not a style sheet: a
    // style sheet per window made opening a layout's windows cost more than
    // making their views.
    QPalette black = m_playArea->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_playArea->setPalette(black);
    m_playArea->setAutoFillBackground(true);
    // A frame is made without a border (NoFrame, Plain): setting that again
    // would only lay the area out once more per window.
    m_playArea->setFocusPolicy(Qt::StrongFocus);
    m_playArea->setMouseTracking(true);
    // The player core paints it.
    m_playArea->setAttribute(Qt::WA_NativeWindow);
    m_playArea->setUpdatesEnabled(false);
    layout->addWidget(m_playArea);
    m_playArea->hide();
    setWindowTitle(tr("输出窗口"));
    m_slogan = outputSlogan();
    m_pictures = new OvOutputPictureMaker(this);
    connect(m_pictures, &OvOutputPictureMaker::made, this, qOverload<>(&QWidget::update));
    applyOutputCursor(this);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        for (int id : monitorMessages)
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

void OvAnalogMonitor::retire()
{
    hide();
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->removeReceiver(this);
    if (m_output)
        m_output->setDisplayed(nullptr);
    m_output = nullptr;
    if (m_renderWindow && OvRenderRectManager::existing())
        OvRenderRectManager::instance()->removeRenderRects(screenViews());
    m_madeViews.clear();
    if (!m_renderWindow) {
        delete this;
        return;
    }
    // The native window the render thread presents to goes with the widget:
    // only once nothing is presented to it. Closing a project hands all its
    // windows over in one go instead of waiting a frame for each.
    m_renderWindow->handOver(this, [this] { delete this; });
}

OvMonitorRenderWindow *OvAnalogMonitor::renderWindow()
{
    if (!m_renderWindow) {
        m_renderWindow = std::make_unique<OvMonitorRenderWindow>(m_playArea->winId());
        m_renderWindow->setName(tr("输出窗口"));
        m_renderWindow->setSize(size());
    }
    return m_renderWindow.get();
}

void OvAnalogMonitor::bindOutput(OvMonitorItem *output)
{
    // An output shows in one window: one that showed it goes back to its pool.
    if (OvAnalogMonitor *previous = output ? output->bindedAnalog() : nullptr; previous && previous != this)
        previous->m_manager ? previous->m_manager->releaseAnalogMonitor(previous) : previous->bindOutput(nullptr);
    if (m_output && m_output != output)
        m_output->setDisplayed(nullptr);
    m_output = output;
    if (!output) {
        hide();
        if (m_renderWindow)
            OvRenderRectManager::instance()->removeRenderRects(screenViews());
        m_madeViews.clear();
        return;
    }
    output->setDisplayed(this);
    if (m_manager)
        m_manager->refreshAnalogMonitors([output](OvMonitorItem *item) { return item == output; });
}

// Only this window makes views into its render window, so its own list of
// them is asked, not every rectangle of the process: after an Apply of
// thousands of screens that walk was most of the rebuild's look-up.
QList<OvRenderRectBase *> OvAnalogMonitor::screenViews() const
{
    const OvMonitorRenderWindow *window = m_renderWindow.get();
    QList<OvRenderRectBase *> views;
    if (!window || m_madeViews.isEmpty() || !OvRenderRectManager::existing())
        return views;
    const OvRenderRectManager *rects = OvRenderRectManager::instance();
    views.reserve(m_madeViews.size());
    for (const auto &[view, id] : m_madeViews)
        if (rects->renderRectExisted(view, id) && view->info().destination == window)
            views.append(view);
    return views;
}

void OvAnalogMonitor::forgetRemovedViews()
{
    if (m_madeViews.isEmpty() || !OvRenderRectManager::existing())
        return;
    const OvRenderRectManager *rects = OvRenderRectManager::instance();
    m_madeViews.erase(std::remove_if(m_madeViews.begin(), m_madeViews.end(),
                                     [rects](const QPair<OvRenderRectBase *, int> &made) {
                                         return !rects->renderRectExisted(made.first, made.second);
                                     }),
                      m_madeViews.end());
}

OvRenderRectBase *OvAnalogMonitor::addScreenView(OvCanvasItem *canvas, OvMonitorItem *screen)
{
    return addScreenViews({canvas}, {screen}).value(0);
}

// The window's views are looked up once for the whole batch: thousands of
// screens would otherwise each walk every rectangle of the process.
QList<OvRenderRectBase *> OvAnalogMonitor::addScreenViews(const QList<OvCanvasItem *> &canvases,
                                                          const QList<OvMonitorItem *> &screens)
{
    if (!m_output)
        return {};
    forgetRemovedViews();
    QList<ViewsByOwner> existing;
    for (OvCanvasItem *canvas : canvases)
        existing.append(canvas ? existingViews(canvas) : ViewsByOwner());
    return placeViews(canvases, screens, existing);
}

// After the drop the window has no view left to look up.
QList<OvRenderRectBase *> OvAnalogMonitor::rebuildScreenViews(const QList<OvCanvasItem *> &canvases,
                                                              const QList<OvMonitorItem *> &screens)
{
    if (m_renderWindow)
        OvRenderRectManager::instance()->removeRenderRects(screenViews());
    m_madeViews.clear();
    if (!m_output)
        return {};
    return placeViews(canvases, screens, {});
}

// The window's views that are there already are placed anew; the missing
// ones are made in one batch, and each takes its place in the list. A new
// view's record and name are made while its screen is at hand.
QList<OvRenderRectBase *> OvAnalogMonitor::placeViews(const QList<OvCanvasItem *> &canvases,
                                                      const QList<OvMonitorItem *> &screens,
                                                      const QList<ViewsByOwner> &existing)
{
    // The parts of the views' names that the screen leaves alone are made
    // once for the batch.
    QVector<ViewName> names(canvases.size());
    for (int k = 0; k < canvases.size(); ++k)
        if (canvases.at(k))
            names[k] = viewName(canvases.at(k)->name(), m_output->getInfo().name);
    const OutputPlacing placing = outputPlacing();
    // Whether the output's warp and blend reach a view of a warped screen.
    const OvDeforMergeManager *warps = Instance<OvDeforMergeManager>::existing();
    const bool warped = warps && warps->hasTuple(m_output);
    QList<OvRenderRectBase *> views;
    NewViews made;
    // A window without views makes one of each canvas for every screen; one
    // that has views mostly places them.
    if (existing.isEmpty())
        made.records.reserve(size_t(screens.size() * canvases.size()));
    for (int i = 0; i < screens.size(); ++i) {
        OvMonitorItem::askAhead(screens, i);
        OvMonitorItem *screen = screens.at(i);
        for (int k = 0; screen && k < canvases.size(); ++k) {
            if (!canvases.at(k))
                continue;
            OvRenderRectBase *view = existing.isEmpty() ? nullptr : existing.at(k).value(screen);
            if (view) {
                placeView(view, screen, placing);
            } else {
                made.records.push_back(viewRecord(canvases.at(k), screen, placing));
                made.names.append(names.at(k).of(screen->getInfo().name));
                made.places.append({views.size(), screen, correctsView(screen, warped)});
            }
            views.append(view);
        }
    }
    if (!made.places.isEmpty())
        makeViews(made, views);
    views.removeAll(nullptr);
    return views;
}

void OvAnalogMonitor::makeViews(const NewViews &made, QList<OvRenderRectBase *> &views)
{
    // The settings are read once for the batch, not once per view.
    const ViewLook look = currentLook(m_output->getInfo());
    const QList<OvRenderRectBase *> rects = OvRenderRectManager::instance()->addRenderRects(
        made.records, [&](int i, OvRenderRectBase *view) { prepareView(view, made.names.at(i), look.fadeLevel); });
    m_madeViews.reserve(m_madeViews.size() + rects.size());
    const bool looked = look.brightness.isValid() || look.contrast.isValid();
    for (int i = 0; i < rects.size(); ++i) {
        OvRenderRectBase *view = rects.at(i);
        const NewView &place = made.places.at(i);
        views[place.slot] = view;
        m_madeViews.append({view, view->id()});
        if (place.corrected)
            correctView(view, place.screen);
        if (looked)
            applyLook(view, look);
    }
}

// Whether the screen's new view needs more than its record: a correction of
// its picture, or a dark compensation (a new render item starts without
// one). Asked while the screen's record is at hand.
bool OvAnalogMonitor::correctsView(OvMonitorItem *screen, bool warped)
{
    const st_MonitorInfoStru &shown = screen->getInfo();
    switch (shown.transform) {
    case DeforMerge:
        return warped || shown.darkCompensate != 0;
    case SpecialShaped:
    case Scalable:
        return true;
    default:
        return shown.darkCompensate != 0;
    }
}

OvAnalogMonitor::OutputPlacing OvAnalogMonitor::outputPlacing() const
{
    const st_MonitorInfoStru &output = m_output->getInfo();
    float mappedWidth = 0, mappedHeight = 0;
    OvPointRectGeometry::sideLengths(output.posInSrceenMangeDlg, mappedWidth, mappedHeight);
    OutputPlacing placing;
    placing.origin = output.posInSrceenMangeDlg.pt[0];
    placing.scaled = mappedWidth > 0 && mappedHeight > 0;
    if (placing.scaled) {
        placing.scaleX = output.width / mappedWidth;
        placing.scaleY = output.height / mappedHeight;
    }
    return placing;
}

// The screen's place on the output, in the window's pixels.
PointRect OvAnalogMonitor::placeOfScreen(OvMonitorItem *screen, const OutputPlacing &placing)
{
    PointRect place = screen->getInfo().posInSrceenMangeDlg;
    OvPointRectGeometry::translate(place, float(-placing.origin.x), float(-placing.origin.y));
    if (placing.scaled)
        OvPointRectGeometry::scale(place, placing.scaleX, placing.scaleY);
    return place;
}

void OvAnalogMonitor::placeView(OvRenderRectBase *view, OvMonitorItem *screen, const OutputPlacing &placing)
{
    view->srcRect() = screen->getInfo().position;
    view->dstRect() = placeOfScreen(screen, placing);
    view->update(true);
}

// A program that waits for its cut shows on the monitor with the cut: the
// view is made hidden then.
st_RenderRectInfo OvAnalogMonitor::viewRecord(OvCanvasItem *canvas, OvMonitorItem *screen,
                                              const OutputPlacing &placing)
{
    st_RenderRectInfo info;
    info.owner = screen;
    info.source = reinterpret_cast<IOrvaneRenderObject *>(canvas->coreTarget());
    info.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
    info.srcRect = screen->getInfo().position;
    info.destination = renderWindow();
    info.coordinateSpace = st_RenderRectInfo::WindowSpace;
    info.dstRect = placeOfScreen(screen, placing);
    info.group = st_RenderRectInfo::GroupCanvasToWindow;
    info.visible = showsCanvas(canvas);
    return info;
}

// What the view itself holds, set as soon as it is made.
void OvAnalogMonitor::prepareView(OvRenderRectBase *view, const QString &name, float fadeLevel)
{
    view->setName(name);
    // A view made while the output is dark comes up dark, as its fellows are.
    view->resetEffectAlpha(fadeLevel);
    view->setFrameRenderExclusive(true);
}

// What the screen's correction adds to its new view once the view is
// registered.
void OvAnalogMonitor::correctView(OvRenderRectBase *view, OvMonitorItem *screen) const
{
    auto *screenItem = dynamic_cast<OvScreenItem *>(screen);
    applyTransform(screen, screenItem, view);
    if (screenItem && screen->getInfo().darkCompensate != 0)
        screenItem->applyDarkCompensate(view);
}

OvAnalogMonitor::ViewName OvAnalogMonitor::viewName(const QString &canvas, const QString &output)
{
    ViewName name;
    name.head = QLatin1String("Canvas[") + canvas + QLatin1Char('(');
    name.tail = QLatin1String(")]->Window[") + output + QLatin1Char(']');
    return name;
}

// Made in place, with one allocation and three copies: thousands of views
// are named at once.
QString OvAnalogMonitor::ViewName::of(const QString &screen) const
{
    QString name(head.size() + screen.size() + tail.size(), Qt::Uninitialized);
    QChar *out = name.data();
    out = std::copy(head.cbegin(), head.cend(), out);
    out = std::copy(screen.cbegin(), screen.cend(), out);
    std::copy(tail.cbegin(), tail.cend(), out);
    return name;
}

bool OvAnalogMonitor::showsCanvas(const OvCanvasItem *canvas)
{
    const OvProgramItem *program = canvas ? canvas->program() : nullptr;
    return program && program->switchFlag() != st_RenderRectInfo::SwitchIn;
}

// The screen's own correction of its picture, by the record's transform.
void OvAnalogMonitor::applyTransform(OvMonitorItem *screen, OvScreenItem *screenItem, OvRenderRectBase *view) const
{
    switch (screen->getInfo().transform) {
    case DeforMerge:
        if (OvDeforMergeManager *warps = Instance<OvDeforMergeManager>::existing())
            warps->updateMonitorDeforMergeView(m_output, view);
        break;
    case SpecialShaped:
        if (screenItem)
            screenItem->applyLEDSpecialData({view});
        break;
    case Scalable:
        if (screenItem)
            screenItem->applyScalable({view});
        break;
    default:
        break;
    }
}

QHash<const OvRenderRectOwner *, OvRenderRectBase *> OvAnalogMonitor::existingViews(OvCanvasItem *canvas) const
{
    QHash<const OvRenderRectOwner *, OvRenderRectBase *> views;
    const auto *source = reinterpret_cast<IOrvaneRenderObject *>(canvas->coreTarget());
    // Without a core object there is nothing to tell one canvas's view by.
    if (!source)
        return views;
    // Walked from the last view back, so that the first of an owner's views
    // is the one written last: one look-up per view.
    const QList<OvRenderRectBase *> all = screenViews();
    views.reserve(all.size());
    for (auto view = all.crbegin(); view != all.crend(); ++view)
        if ((*view)->info().source == source)
            views.insert((*view)->info().owner, *view);
    return views;
}

float OvAnalogMonitor::fadeLevelFor(const st_MonitorInfoStru &output)
{
    const bool dark = output.bClosed || OvConfiger::instance()->getConfigBool(QStringLiteral("RT_BlackOutput"));
    return dark ? 0.0f : 1.0f;
}

OvAnalogMonitor::ViewLook OvAnalogMonitor::currentLook(const st_MonitorInfoStru &output)
{
    OvConfiger *settings = OvConfiger::instance();
    return {fadeLevelFor(output), settings->value(QStringLiteral("RT_OutputBrightness")),
            settings->value(QStringLiteral("RT_OutputContrast"))};
}

void OvAnalogMonitor::applyScreenLayers()
{
    if (!m_renderWindow || !m_manager)
        return;
    QHash<const OvRenderRectOwner *, OvRenderRectBase *> firstViews;
    for (OvRenderRectBase *view : screenViews())
        if (!firstViews.contains(view->info().owner))
            firstViews.insert(view->info().owner, view);
    int layer = 0;
    for (OvMonitorItem *screen : m_manager->screens())
        if (OvRenderRectBase *first = firstViews.value(screen))
            m_renderWindow->setRectLayer(first, layer++);
}

void OvAnalogMonitor::updatePlayErea(bool force)
{
    if (!force) {
        const OvProgramManager *programs = OvProgramManager::existing();
        if (!programs || programs->totalFileCount() <= 0)
            return;
    }
    m_playArea->setGeometry(rect());
    m_playArea->show();
}

// Painted once for the process and shared by every window: a 4K picture per
// window made opening a layout's windows cost far more than their views.
QImage OvAnalogMonitor::defaultOutputPicture()
{
    static const QImage picture = paintDefaultOutputPicture();
    return picture;
}

QImage OvAnalogMonitor::paintDefaultOutputPicture()
{
    QImage picture(3840, 2160, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, picture.height());
    shade.setColorAt(0, QColor(pictureTop));
    shade.setColorAt(1, QColor(0x05, 0x06, 0x0a));
    painter.fillRect(picture.rect(), shade);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x2a, 0x8c, 0xfb));
    painter.setFont(QFont(QStringLiteral("Arial"), 220, QFont::Bold));
    painter.drawText(QRect(0, 700, picture.width(), 400), Qt::AlignCenter, QStringLiteral("Orvane"));
    return picture;
}

QImage OvAnalogMonitor::composeOutputPicture(const QImage &picture, const QString &slogan, bool blackedOut)
{
    QImage copy = picture.convertToFormat(QImage::Format_RGB32);
    if (blackedOut)
        copy.fill(Qt::black);
    QPainter painter(&copy);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(85);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0xFF, 0xDC, 0x5B));
    const int lines = slogan.split(QStringLiteral("\r\n")).size();
    const QRect band(0, sloganTop, copy.width(), lines * painter.fontMetrics().height());
    QString text = slogan;
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop, text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return copy;
}

void OvAnalogMonitor::paintEvent(QPaintEvent *)
{
    // Without a project the window paints nothing of its own.
    const auto &openProject = OvWindowServices::shared().openProjectPath;
    if (!openProject || openProject().isEmpty())
        return;
    const QImage shown = shownPicture();
    QPainter painter(this);
    // Until the window's first picture is made, the picture's own dark.
    if (shown.isNull())
        painter.fillRect(rect(), QColor(pictureTop));
    else
        painter.drawImage(rect(), shown);
}

QImage OvAnalogMonitor::shownPicture()
{
    return m_pictures->picture(outputPicture(), m_slogan, pictureSize());
}

bool OvAnalogMonitor::shownPictureIsCurrent() const
{
    return m_pictures->isMadeFor(outputPicture(), m_slogan, pictureSize());
}

QImage OvAnalogMonitor::outputPicture() const
{
    return m_outputPicture.isNull() ? defaultOutputPicture() : m_outputPicture;
}

QSize OvAnalogMonitor::pictureSize() const
{
    return (QSizeF(size()) * devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
}

void OvAnalogMonitor::applyLook(OvRenderRectBase *view, const ViewLook &look)
{
    IOrvaneRenderItem *item = view->renderItem();
    // Without either setting the item keeps its own property: no round
    // trip through the core for each of thousands of new views.
    if (!item || (!look.brightness.isValid() && !look.contrast.isValid()))
        return;
    VIDEO_PROPERTY property{};
    if (FAILED(item->GetVideoProperty(&property)))
        return;
    if (look.brightness.isValid())
        property.brightness = OvMonitorManager::coreLookLevel(look.brightness.toInt());
    if (look.contrast.isValid())
        property.contrast = OvMonitorManager::coreLookLevel(look.contrast.toInt());
    item->SetVideoProperty(&property);
}

void OvAnalogMonitor::refreshWindow(int flags)
{
    if (!m_output)
        return;
    const st_MonitorInfoStru &record = m_output->getInfo();
    if (flags & RefreshTitle)
        setWindowTitle(record.name);
    if (flags & RefreshSize)
        placeOnOutput();
    renderWindow()->setSize(size());
    if (flags & RefreshLook) {
        const ViewLook look = currentLook(record);
        for (OvRenderRectBase *view : screenViews())
            applyLook(view, look);
    }
}

void OvAnalogMonitor::applyRenderSettings(int bits)
{
    if (!m_renderWindow)
        return;
    OvConfiger *settings = OvConfiger::instance();
    if (bits & FrameSyncStamp) {
        IOrvaneHostContext *host = OrvaneDllProvider::instance()->hostContext();
        if (host)
            host->applyFrameSyncStamp(m_renderWindow->target(), settings->getConfigInt(QStringLiteral("OvFS")) != 0);
    }
    if (bits & WatermarkOff)
        m_renderWindow->setWaterMark(false);
    if (bits & TestLine)
        m_renderWindow->setTestLine(settings->getConfigInt(QStringLiteral("RT_DrawLine")));
    if (bits & PreventCrash)
        m_renderWindow->setPreventCrash(settings->getConfigBool(QStringLiteral("enableBLN")));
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
    updatePlayErea(false);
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
    OvWindowStacking::setStaysOnTop(window, OvConfiger::instance()->getConfigBool(QStringLiteral("OutputTop")));
    window->setGeometry(QRect(rect.topLeft(), fitToPixelBudget(rect.size())));
}

void OvAnalogMonitor::applyOutputCursor(QWidget *window)
{
    const bool hidden = OvConfiger::instance()->getConfigBool(QStringLiteral("MouseHiddenOnOutScreen"));
    window->setCursor(hidden ? Qt::BlankCursor : Qt::ArrowCursor);
}

const QList<st_SystemDisplayStru> &OvAnalogMonitor::systemDisplays() const
{
    return (m_manager ? m_manager : OvMonitorManager::instance())->systemDisplays();
}

void OvAnalogMonitor::placeOnOutput()
{
    const st_MonitorInfoStru &record = m_output->getInfo();
    const QList<st_SystemDisplayStru> &displays = systemDisplays();
    placeOutputWindow(this, OvOutputWindowPlace::windowRect(record, displays, OvOutputWindowPlace::pixelRatio(record, displays),
                                                            isVisible() ? geometry() : QRect()));
}

void OvAnalogMonitor::restoreOutputGeometry()
{
    if (m_output)
        placeOutputWindow(this, OvOutputWindowPlace::restoredRect(m_output->getInfo(), systemDisplays()));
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
    } else if (id == fileAddedMessage) {
        updatePlayErea(true);
    } else if (id == settingsChangedMessage) {
        settingsChanged(event);
    } else if (id == programOpenedMessage) {
        // A pre-plan's programs are built from its packs, which announce no
        // placed file: the opened program's files show all the same.
        updatePlayErea(false);
    } else if (id == projectOpenedMessage) {
        // A loaded project's files were placed without a file being added.
        updatePlayErea(false);
        update();
        if (OvConfiger::instance()->value(QStringLiteral("ExeName")).toString() == QLatin1String("Display"))
            raise();
    } else if (id == screenOrderMessage) {
        applyScreenLayers();
    } else if (id == canvasInsertedMessage) {
        canvasInserted(event);
    } else if (id == watermarkChangedMessage) {
        watermarkMessage(event);
    } else {
        QWidget::customEvent(event);
        return;
    }
    event->accept();
}

void OvAnalogMonitor::settingsChanged(QEvent *event)
{
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    const QStringList *keys = message ? message->valueAs<QStringList>() : nullptr;
    if (!keys)
        return;
    if (keys->contains(QStringLiteral("OutputSlogan"))) {
        m_slogan = outputSlogan();
        update();
    }
    if (m_output && keys->contains(QStringLiteral("OutputTop")))
        placeOutputWindow(this, geometry());
    int bits = 0;
    for (const auto &key : renderSettingKeys)
        if (keys->contains(QLatin1String(key.first)))
            bits |= key.second;
    if (bits)
        applyRenderSettings(bits);
}

// Whoever clears the watermark sends its own address; a null value brings
// the watermark back.
void OvAnalogMonitor::watermarkMessage(QEvent *event)
{
    if (!m_renderWindow)
        return;
    const auto *message = dynamic_cast<OvDataEvent *>(event);
    m_renderWindow->setWaterMark(!message || !message->data());
}

// Only a canvas of the real stage is shown, on the screens over the bound
// output.
void OvAnalogMonitor::canvasInserted(QEvent *event)
{
    const auto *message = dynamic_cast<OvDataEvent *>(event);
    auto *canvas = message ? static_cast<OvCanvasItem *>(message->data()) : nullptr;
    OvStageManager *stages = Instance<OvStageManager>::existing();
    OvStageItem *real = stages ? stages->stage(OvStageItem::realOutputGuid) : nullptr;
    if (!canvas || !m_output || !m_manager || !real || real->indexOfCanvas(canvas) < 0)
        return;
    QList<OvMonitorItem *> overlapping;
    m_manager->itemsOverlapping(m_output, overlapping, true);
    addScreenViews({canvas}, overlapping);
}
