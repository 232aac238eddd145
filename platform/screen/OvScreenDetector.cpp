#include "screen/OvScreenDetector.h"

#include "screen/OvDisplayTopology.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRect>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace {

Q_LOGGING_CATEGORY(lcScreen, "orvane.screen")

std::atomic<OvDisplayTopology *> installedTopology{nullptr};

// The installed topology, else a session with the X desktop.
template <class Use>
auto withTopology(Use &&use)
{
    if (OvDisplayTopology *installed = installedTopology.load())
        return use(*installed);
    const std::unique_ptr<OvDisplayTopology> desktop = CreateXRandrTopology();
    return use(*desktop);
}

int topologyOfArgument(const QString &argument)
{
    if (argument == QLatin1String("/clone"))
        return OvDisplayTopology::TOPOLOGY_CLONE;
    if (argument == QLatin1String("/extend"))
        return OvDisplayTopology::TOPOLOGY_EXTEND;
    if (argument == QLatin1String("/internal"))
        return OvDisplayTopology::TOPOLOGY_INTERNAL;
    if (argument == QLatin1String("/external"))
        return OvDisplayTopology::TOPOLOGY_EXTERNAL;
    return OvDisplayTopology::TOPOLOGY_UNKNOWN;
}

} // namespace

OvScreenDetector *OvScreenDetector::instance()
{
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui || QThread::currentThread() != gui->thread())
        return nullptr;
    // Parented to the application, so it goes with it.
    static OvScreenDetector *detector = new OvScreenDetector(gui);
    return detector;
}

OvScreenDetector::OvScreenDetector(QObject *parent)
    : QObject(parent)
{
    // Receivers on other threads get the screen queued.
    qRegisterMetaType<QScreen *>("QScreen*");
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui)
        return;
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    connect(gui, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watch(screen);
        emit screenCountChanged(QGuiApplication::screens().size());
        emit screenDisplayChanged();
    });
    connect(gui, &QGuiApplication::screenRemoved, this, [this](QScreen *screen) {
        forget(screen);
        // Told while the screen is still listed.
        int count = QGuiApplication::screens().size();
        if (QGuiApplication::screens().contains(screen))
            --count;
        emit screenCountChanged(count);
        emit screenDisplayChanged();
    });
}

OvScreenDetector::~OvScreenDetector() = default;

void OvScreenDetector::watch(QScreen *screen)
{
    if (!screen || m_sizes.contains(screen))
        return;
    m_sizes.insert(screen, screen->geometry().size());
    connect(screen, &QScreen::geometryChanged, this,
            [this, screen](const QRect &geometry) { noticeGeometry(screen, geometry); });
    connect(screen, &QScreen::availableGeometryChanged, this, [this, screen](const QRect &area) {
        emit screenWorkSizeChanged(screen, area.width(), area.height());
    });
}

void OvScreenDetector::forget(QScreen *screen)
{
    m_sizes.remove(screen);
    if (screen)
        disconnect(screen, nullptr, this, nullptr);
}

void OvScreenDetector::noticeGeometry(QScreen *screen, const QRect &geometry)
{
    auto known = m_sizes.find(screen);
    if (known == m_sizes.end() || geometry.size() == *known || geometry.isEmpty())
        return;
    *known = geometry.size();
    emit screenSizeChanged(screen, geometry.width(), geometry.height());
}

void OvScreenDetector::installTopology(OvDisplayTopology *topology)
{
    installedTopology.store(topology);
}

int OvScreenDetector::getDisplayConfigType()
{
    return withTopology([](OvDisplayTopology &topology) { return topology.CurrentTopology(); });
}

bool OvScreenDetector::switchDisplayMode(const QString &argument, int settleMs)
{
    const int wanted = topologyOfArgument(argument);
    if (wanted == OvDisplayTopology::TOPOLOGY_UNKNOWN) {
        qCWarning(lcScreen) << "display mode" << argument << "is not one the desktop knows";
        return false;
    }
    const bool applied = withTopology([wanted](OvDisplayTopology &topology) {
        return topology.CurrentTopology() == wanted || topology.ApplyTopology(wanted);
    });
    if (!applied) {
        qCWarning(lcScreen) << "the desktop refused the display mode" << argument;
        return false;
    }
    // A loop run here would let commands, a project's closing or bus
    // handlers run inside our caller: the settling is told instead.
    if (OvScreenDetector *detector = instance())
        QTimer::singleShot(std::max(0, settleMs), detector,
                           [detector, argument] { emit detector->displayModeSettled(argument); });
    return true;
}

QRect OvScreenDetector::getPrimaryScreenRect()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect(0, 0, 0, 0);
}

void OvScreenDetector::getPrimaryScreenSize(int &width, int &height)
{
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        width = primary->geometry().width();
        height = primary->geometry().height();
    }
}
