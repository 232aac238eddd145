#include "OvHostMonitorRegistry.h"

#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "safeobject/OvStringTable.h"
#include "containers/OvPrefetch.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>
#include <QSet>

#include <algorithm>

namespace {

// The connector's name as X and Qt name it: "card0-HDMI-A-1" is "HDMI-1"
// there, "card0-DP-2" is "DP-2".
QString xNameOfConnector(const QString &connector)
{
    QString name = connector.section(QLatin1Char('-'), 1);
    name.replace(QLatin1String("-A-"), QLatin1String("-"));
    return name;
}

// The EDID of the connected DRM connector of that X name; empty when none is
// readable (no permission, no DRM, a virtual screen).
QByteArray edidOf(const QString &screenName, const QString &drmFolder)
{
    const QDir drm(drmFolder);
    for (const QString &connector : drm.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!connector.startsWith(QLatin1String("card")) || !connector.contains(QLatin1Char('-')))
            continue;
        const QString name = xNameOfConnector(connector);
        if (name != screenName && connector.section(QLatin1Char('-'), 1) != screenName)
            continue;
        QFile file(drm.filePath(connector + QStringLiteral("/edid")));
        if (file.open(QIODevice::ReadOnly))
            return file.read(4096);
    }
    return {};
}

template <class T>
T resolved(QLibrary &library, const char *name)
{
    return reinterpret_cast<T>(library.resolve(name));
}

} // namespace

OvHostMonitorRegistry::OvHostMonitorRegistry(ItemMaker makeOutput, ItemMaker makeScreen, QObject *parent)
    : QObject(parent), m_makeOutput(makeOutput), m_makeScreen(makeScreen)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(changeDelayMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        readSystemDisplays();
        if (m_changed)
            m_changed();
    });
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        for (QScreen *screen : QGuiApplication::screens())
            watchScreen(screen);
        connect(gui, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
            watchScreen(screen);
            screensChanged();
        });
        connect(gui, &QGuiApplication::screenRemoved, this, [this](QScreen *) { screensChanged(); });
    }
    readSystemDisplays();
}

OvHostMonitorRegistry::~OvHostMonitorRegistry()
{
    qDeleteAll(m_screens);
    qDeleteAll(m_outputs);
}

OvMonitorItem *OvHostMonitorRegistry::createOutput(const st_MonitorInfoStru &record)
{
    OvMonitorItem *output = m_makeOutput ? m_makeOutput(&record) : nullptr;
    if (output)
        m_outputs.append(output);
    return output;
}

bool OvHostMonitorRegistry::removeOutput(OvMonitorItem *output)
{
    if (!output || !m_outputs.removeOne(output))
        return false;
    delete output;
    return true;
}

OvMonitorItem *OvHostMonitorRegistry::createScreen(const st_MonitorInfoStru &record)
{
    OvMonitorItem *screen = m_makeScreen ? m_makeScreen(&record) : nullptr;
    if (screen)
        m_screens.append(screen);
    return screen;
}

bool OvHostMonitorRegistry::removeScreen(OvMonitorItem *screen)
{
    if (!screen || !m_screens.removeOne(screen))
        return false;
    delete screen;
    return true;
}

int OvHostMonitorRegistry::layerOf(OvMonitorItem *item) const
{
    const int screen = m_screens.indexOf(item);
    return screen >= 0 ? screen : m_outputs.indexOf(item);
}

// Each Apply hands the whole order on, most often as the screens already
// stand: that is told by comparing the texts in place, with no table made.
// A screen, its record and its GUID's text lie apart in memory, and
// thousands of screens do not stay cached: the walk asks for the screen,
// the record and the text of the screens ahead, a stage each, so that their
// reads overlap instead of each waiting in turn.
bool OvHostMonitorRegistry::inLayerOrder(const QStringList &screenGuids) const
{
    const int count = screenGuids.size();
    if (count != m_screens.size())
        return false;
    constexpr int ahead = OvPrefetch::Ahead;
    for (int i = 0; i < count; ++i) {
        if (i + 3 * ahead < count)
            OvPrefetch::read(m_screens.at(i + 3 * ahead));
        if (i + 2 * ahead < count)
            OvPrefetch::read(&m_screens.at(i + 2 * ahead)->getInfo());
        if (i + ahead < count)
            OvPrefetch::read(m_screens.at(i + ahead)->getInfo().guid.data_ptr());
        if (m_screens.at(i)->getInfo().guid != screenGuids.at(i))
            return false;
    }
    // Screens sharing a GUID would be reordered (the first takes its place).
    // A flat table: a set of thousands of GUIDs made a node for each.
    OvStringTable<bool> seen;
    seen.reserve(screenGuids.size());
    for (const QString &guid : screenGuids) {
        const int before = seen.size();
        seen[guid] = true;
        if (seen.size() == before)
            return false;
    }
    return true;
}

void OvHostMonitorRegistry::setScreenLayers(const QStringList &screenGuids)
{
    if (inLayerOrder(screenGuids))
        return;
    // Looked up by hash: a layout of thousands of screens is reordered in
    // one pass over the list and one over the screens.
    // A GUID that several screens share names the first of them.
    OvStringTable<OvMonitorItem *> byGuid;
    byGuid.reserve(m_screens.size());
    for (OvMonitorItem *screen : qAsConst(m_screens))
        if (!byGuid.contains(screen->getInfo().guid))
            byGuid.insert(screen->getInfo().guid, screen);
    QList<OvMonitorItem *> ordered;
    QSet<OvMonitorItem *> named;
    for (const QString &guid : screenGuids) {
        const auto found = byGuid.constFind(guid);
        OvMonitorItem *screen = found == byGuid.cend() ? nullptr : *found;
        if (screen && !named.contains(screen)) {
            named.insert(screen);
            ordered.append(screen);
        }
    }
    // Screens the list does not name stay below, in their order.
    QList<OvMonitorItem *> unnamed;
    for (OvMonitorItem *screen : qAsConst(m_screens))
        if (!named.contains(screen))
            unnamed.append(screen);
    m_screens = unnamed + ordered;
}

void OvHostMonitorRegistry::setChangeCallback(std::function<void()> callback)
{
    m_changed = std::move(callback);
}

void OvHostMonitorRegistry::setDrmFolder(const QString &folder)
{
    m_drmFolder = folder;
    readSystemDisplays();
}

QList<st_SystemDisplayStru> OvHostMonitorRegistry::displaysOf(const QList<QScreen *> &screens,
                                                              const QString &drmFolder)
{
    QList<QScreen *> ordered = screens;
    // The primary screen is the one a default layout leaves to the operator.
    QScreen *primary = QGuiApplication::primaryScreen();
    if (ordered.removeOne(primary))
        ordered.prepend(primary);
    QList<st_SystemDisplayStru> displays;
    for (QScreen *screen : qAsConst(ordered)) {
        st_SystemDisplayStru display;
        display.setRect(screen->geometry());
        display.setDevice(screen->name());
        display.primary = screen == primary;
        const QByteArray edid = edidOf(screen->name(), drmFolder);
        std::memcpy(display.edidBlock, edid.constData(), std::min<size_t>(edid.size(), sizeof display.edidBlock));
        const QString model = edidDisplayName(edid);
        display.setMonitor(model.isEmpty() ? screen->model() : model);
        displays.append(display);
    }
    return displays;
}

void OvHostMonitorRegistry::refreshOutputs()
{
    if (!m_describedByHand)
        readSystemDisplays();
}

void OvHostMonitorRegistry::readSystemDisplays()
{
    m_describedByHand = false;
    m_displays = displaysOf(QGuiApplication::screens(), m_drmFolder);
}

void OvHostMonitorRegistry::watchScreen(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &OvHostMonitorRegistry::screensChanged);
}

void OvHostMonitorRegistry::screensChanged()
{
    // A monitor plugged in reports itself, its size and the others' moves
    // one by one: they are read once, when they have settled.
    m_settle.start();
}

bool OvHostMonitorRegistry::installInto(QLibrary &library)
{
    auto makeOutput = resolved<ItemMaker>(library, "OvCreateOutputItem");
    auto makeScreen = resolved<ItemMaker>(library, "OvCreateScreenItem");
    auto monitorManager = resolved<OvMonitorManager *(*)()>(library, "MonitorManagerGetter");
    auto w6Manager = resolved<OvMonitorManager *(*)()>(library, "W6MonitorManagerGetter");
    if (!makeOutput || !makeScreen || !monitorManager || !w6Manager)
        return false;
    for (OvMonitorManager *manager : {monitorManager(), w6Manager()})
        if (manager)
            manager->setRegistry(std::make_shared<OvHostMonitorRegistry>(makeOutput, makeScreen));
    return true;
}

QString OvHostMonitorRegistry::edidDisplayName(const QByteArray &edid)
{
    for (int at = 54; at + 18 <= std::min<int>(edid.size(), 126); at += 18) {
        const auto *d = reinterpret_cast<const uchar *>(edid.constData() + at);
        if (d[0] == 0 && d[1] == 0 && d[3] == 0xFC)
            return QString::fromLatin1(edid.mid(at + 5, 13)).section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    return {};
}
