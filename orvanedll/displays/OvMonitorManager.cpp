#include "displays/OvMonitorManager.h"

#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvPushStreamManager.h"
#include "displays/OvScreenItem.h"
#include "displays/OvW2Edid.h"
#include "displays/W6MonitorItem.h"
#include "displays/W6MonitorManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace {

const QList<OvMonitorItem *> &noItems()
{
    static const QList<OvMonitorItem *> empty;
    return empty;
}

const QList<st_SystemDisplayStru> &noDisplays()
{
    static const QList<st_SystemDisplayStru> empty;
    return empty;
}

} // namespace

OvMonitorManager *OvMonitorManager::instance()
{
    static OvMonitorManager *manager = nullptr;
    static std::once_flag once;
    std::call_once(once, [] { manager = new OvMonitorManager; });
    return manager;
}

OvMonitorManager::OvMonitorManager(QObject *parent) : QObject(parent), m_pushStreams(new OvPushStreamManager(this))
{
    registerSendMenuCommands();
    subscribeStationMessages();
    // Made first, so that it is released after us: clearing the outputs at
    // release time removes their rectangles through it.
    OvRenderRectManager::instance();
}

OvMonitorManager::~OvMonitorManager()
{
    clearAll();
    m_analogMonitorPool.clear();
    if (m_registry)
        m_registry->setChangeCallback({});
    m_registry.reset();
}

void OvMonitorManager::setRegistry(std::shared_ptr<IMonitorRegistry> registry)
{
    if (m_registry)
        m_registry->setChangeCallback({});
    m_registry = std::move(registry);
    // A changed set of system displays moves the windows and is what the
    // other stations are told.
    if (m_registry) {
        m_registry->setChangeCallback([this] {
            followDisplays();
            refreshIfIdle();
        });
        publishLocalOutputs();
    }
}

const QList<OvMonitorItem *> &OvMonitorManager::monitors() const
{
    return m_registry ? m_registry->outputs() : noItems();
}

const QList<OvMonitorItem *> &OvMonitorManager::screens() const
{
    return m_registry ? m_registry->screens() : noItems();
}

QString OvMonitorManager::monitorNameAt(int index) const
{
    const QList<OvMonitorItem *> &outputs = monitors();
    return index >= 0 && index < outputs.size() ? outputs.at(index)->getInfo().name : QString();
}

const QList<st_SystemDisplayStru> &OvMonitorManager::systemDisplays() const
{
    return m_registry ? m_registry->systemDisplays() : noDisplays();
}

st_SystemDisplayStru OvMonitorManager::monitorInfoAt(int index) const
{
    const QList<st_SystemDisplayStru> &displays = systemDisplays();
    return index >= 0 && index < displays.size() ? displays.at(index) : st_SystemDisplayStru();
}

int OvMonitorManager::screenLayer(OvMonitorItem *item) const
{
    return m_registry ? m_registry->layerOf(item) : 0;
}

namespace {

struct CornerBox
{
    double left, top, right, bottom;
};

// The box of the corners, widened by `margin` on every side.
CornerBox cornerBox(const PointRect &rect, double margin)
{
    CornerBox box{rect.pt[0].x, rect.pt[0].y, rect.pt[0].x, rect.pt[0].y};
    for (const DPOINT &corner : rect.pt) {
        box.left = std::min(box.left, corner.x);
        box.right = std::max(box.right, corner.x);
        box.top = std::min(box.top, corner.y);
        box.bottom = std::max(box.bottom, corner.y);
    }
    return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

// Only for coordinates well inside the range where the full test's own box
// arithmetic is exact to far below 1; others go to the full test.
bool isPlain(const CornerBox &box)
{
    constexpr double plain = 1e12;
    return std::fabs(box.left) < plain && std::fabs(box.top) < plain && std::fabs(box.right) < plain &&
           std::fabs(box.bottom) < plain;
}

// Both boxes plain (the output's is checked once for all its screens).
bool boxesApart(const CornerBox &a, const CornerBox &b)
{
    return std::max(a.left, b.left) > std::min(a.right, b.right) || std::max(a.top, b.top) > std::min(a.bottom, b.bottom);
}

} // namespace

// A window asks for the screens over its output among all of a layout's
// screens: most lie apart, which their boxes tell without the full test.
// The shrink moves each corner by at most 1, so a screen whose box, widened
// by 1, lies apart from the output's box cannot intersect it either way.
void OvMonitorManager::itemsOverlapping(OvMonitorItem *output, QList<OvMonitorItem *> &into, bool shrink) const
{
    if (!output)
        return;
    const PointRect area = output->getInfo().posInSrceenMangeDlg;
    const CornerBox areaBox = cornerBox(area, 0);
    const bool plainArea = isPlain(areaBox);
    const QList<OvMonitorItem *> &layered = screens();
    for (int i = 0; i < layered.size(); ++i) {
        OvMonitorItem::askAhead(layered, i);
        OvMonitorItem *screen = layered.at(i);
        const st_MonitorInfoStru &record = screen->getInfo();
        if (record.bClosed)
            continue;
        const CornerBox box = cornerBox(record.posInSrceenMangeDlg, 1);
        if (plainArea && isPlain(box) && boxesApart(box, areaBox))
            continue;
        if (OvPointRectGeometry::intersects(record.posInSrceenMangeDlg, area, shrink))
            into.append(screen);
    }
}

void OvMonitorManager::outputsOverlapping(OvMonitorItem *item, QList<OvMonitorItem *> &into, bool shrink) const
{
    if (!item)
        return;
    const PointRect area = item->getInfo().posInSrceenMangeDlg;
    for (OvMonitorItem *output : monitors())
        if (!output->isScreen() && OvPointRectGeometry::intersects(output->getInfo().posInSrceenMangeDlg, area, shrink))
            into.append(output);
}

OvMonitorItem *OvMonitorManager::screenAt(const QPointF &point, bool openOnly) const
{
    const QList<OvMonitorItem *> &layered = screens();
    OvMonitorItem *found = nullptr;
    for (int i = layered.size() - 1; i >= 0; --i) {
        OvMonitorItem *screen = layered.at(i);
        OvRenderRectBase *rect = screen->getRenderRectAt(0);
        if (!rect || (openOnly && screen->getInfo().bClosed))
            continue;
        if (OvPointRectGeometry::containsPoint(rect->dstRect(), OvPointRectGeometry::fromQPointF(point))) {
            found = screen;
            if (screen->isScreen())
                break;
        }
    }
    return found;
}

bool OvMonitorManager::intersectsLocalScreens(const PointRect &rect)
{
    if (!m_registry)
        return false;
    QList<OvMonitorItem *> shown;
    for (OvMonitorItem *output : monitors()) {
        if (output->isRemote())
            continue;
        QList<OvMonitorItem *> overlapping;
        itemsOverlapping(output, overlapping, true);
        for (OvMonitorItem *screen : qAsConst(overlapping))
            if (!shown.contains(screen))
                shown.append(screen);
    }
    for (OvMonitorItem *screen : qAsConst(shown))
        if (OvPointRectGeometry::intersects(rect, screen->getInfo().position, true))
            return true;
    return false;
}

QRectF OvMonitorManager::boundingRect(int mode) const
{
    if (!m_registry || (monitors().isEmpty() && screens().isEmpty()))
        return QRectF(0, 0, 2048, 1300);
    QList<PointRect> placed;
    for (OvMonitorItem *screen : screens())
        if (!screen->getInfo().bClosed)
            placed.append(screen->getInfo().position);
    if (mode == 2)
        for (OvMonitorItem *output : monitors())
            if (!output->getInfo().bClosed)
                placed.append(output->getInfo().position);
    const PointRect box = OvPointRectGeometry::boundingPointRect(placed);
    return QRectF(QPointF(box.pt[0].x, box.pt[0].y), QPointF(box.pt[3].x, box.pt[3].y));
}

PointRect OvMonitorManager::screensBoundingRect(const ItemFilter &filter) const
{
    QList<PointRect> placed;
    for (OvMonitorItem *screen : screens())
        if (!filter || filter(screen))
            placed.append(screen->getInfo().position);
    return OvPointRectGeometry::boundingPointRect(placed);
}

int OvMonitorManager::displayColumns() const
{
    // The registry's displays, not the desktop's: the two may disagree for a
    // moment, and an index past the list would read a display that is gone.
    const QList<st_SystemDisplayStru> &displays = systemDisplays();
    const int n = displays.size();
    if (n <= 3)
        return std::max(n, 1);
    const auto width = [&](int k) { return k < n ? displays.at(k).rect().width() : 0; };
    const int s2 = width(1) + width(2);
    const int s3 = s2 + width(3);
    const int s4 = s3 + width(4);
    if ((s2 + s3) / 2 >= wideRowWidth)
        return 2;
    if ((s3 + s4) / 2 >= wideRowWidth)
        return 3;
    if (s4 >= wideRowWidth)
        return 4;
    return n;
}

QList<st_MonitorInfoStru> OvMonitorManager::localOutputInfos() const
{
    QList<st_MonitorInfoStru> records;
    const QList<st_SystemDisplayStru> displays = systemDisplays();
    const int columns = displayColumns();
    int row = -1;
    int k = 0;
    int x0 = 0;
    for (int i = 0; i < displays.size(); ++i) {
        const st_SystemDisplayStru &display = displays.at(i);
        const QRect r = display.rect();
        st_MonitorInfoStru record = displayRecord(display, [this, i] {
            const QString saved = monitorNameAt(i);
            return saved.isEmpty() ? newMonitorName() : saved;
        });
        // Every display from the first one on fills the rows in order, so a
        // single display sits in row 0 like the first of several.
        const int rowOfDisplay = i / columns;
        if (rowOfDisplay != row) {
            row = rowOfDisplay;
            k = 0;
            x0 = 0;
        }
        ++k;
        record.position = OvPointRectGeometry::rectAt(50 * k + x0, 50 + row * (r.height() + 50), r.width(), r.height());
        record.posInSrceenMangeDlg = record.position;
        record.width = r.width();
        record.height = r.height();
        record.sysrect = r;
        record.outputrect = QRect(QPoint(0, 0), r.size());
        x0 += r.width();
        records.append(record);
    }
    return records;
}

st_MonitorInfoStru OvMonitorManager::displayRecord(const st_SystemDisplayStru &display,
                                                   const std::function<QString()> &fallbackName)
{
    st_MonitorInfoStru record;
    const OvW2Edid w2(display.edidBlock, sizeof display.edidBlock);
    if (w2.isW2()) {
        record.name = w2.model();
        record.iW2Output = w2.port();
    } else {
        record.name = fallbackName();
    }
    record.edid = display.device();
    return record;
}

QString OvMonitorManager::freeName(const QString &stem, const QList<OvMonitorItem *> &taken) const
{
    QString candidate;
    for (int n = 1; n <= maxDefaultNumber; ++n) {
        candidate = stem + QString::number(n);
        const bool used = std::any_of(taken.cbegin(), taken.cend(),
                                      [&](OvMonitorItem *item) { return item->getInfo().name == candidate; });
        if (!used)
            return candidate;
    }
    return QStringLiteral("  ") + candidate;
}

QString OvMonitorManager::newMonitorName() const
{
    return freeName(tr("Monitor"), monitors());
}

QString OvMonitorManager::newScreenName() const
{
    return freeName(tr("屏幕"), screens());
}

OvDataPack OvMonitorManager::namedChild(const OvDataPack &pack, const QString &name) const
{
    for (int i = 0; i < pack.childCount(); ++i) {
        OvDataPack child = pack.childAt(i);
        if (child.name() == name)
            return child;
    }
    return OvDataPack::nullHandle();
}

OvMonitorManager::ScreenOffer *OvMonitorManager::s_screenOffer = nullptr;

OvMonitorManager::ScreenOffer::ScreenOffer(OvScreenItem *made, const QString &guid)
    : m_made(made), m_guid(guid), m_outer(s_screenOffer)
{
    s_screenOffer = this;
}

OvMonitorManager::ScreenOffer::~ScreenOffer()
{
    s_screenOffer = m_outer;
}

OvScreenItem *OvMonitorManager::takeOfferedScreen(const st_MonitorInfoStru &record)
{
    ScreenOffer *offer = s_screenOffer;
    if (!offer || !offer->m_made || offer->m_guid != record.guid || dynamic_cast<const st_W6MonitorInfoStru *>(&record))
        return nullptr;
    OvScreenItem *screen = std::exchange(offer->m_made, nullptr);
    // As a new item: known by the record's GUID alone, then holding the record.
    screen->setSafeId(record.guid);
    screen->setInfo(record);
    return screen;
}

extern "C" {
OvMonitorManager *MonitorManagerGetter()
{
    return OvMonitorManager::instance();
}

OvMonitorManager *W6MonitorManagerGetter()
{
    return W6MonitorManager::instance();
}

OvMonitorItem *OvCreateOutputItem(const st_MonitorInfoStru *record)
{
    if (!record)
        return nullptr;
    OvMonitorItem *output = MonitorAllocator(record->guid);
    output->setInfo(*record);
    return output;
}

OvMonitorItem *OvCreateScreenItem(const st_MonitorInfoStru *record)
{
    if (!record)
        return nullptr;
    if (const auto *w6Record = dynamic_cast<const st_W6MonitorInfoStru *>(record)) {
        auto *w6 = new W6MonitorItem(record->guid);
        w6->setInfo(*record);
        w6->bindW6Output(w6Record->cardID, w6Record->portID);
        w6->getW6MonitorInfoPtr()->cardType = w6Record->cardType;
        return w6;
    }
    if (OvScreenItem *offered = OvMonitorManager::takeOfferedScreen(*record))
        return offered;
    auto *screen = new OvScreenItem(record->guid);
    screen->setInfo(*record);
    return screen;
}
}
