#include "screen/OvScreenDetector.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QThread>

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
        emit screenDisplayChanged();
    });
    connect(gui, &QGuiApplication::screenRemoved, this, [this](QScreen *screen) {
        forget(screen);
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
