#include "shell/OvSessionEndGuard.h"

#include "shell/OvLogCategories.h"

#include "ovconfig/OvConfiger.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QSessionManager>

OvSessionEndGuard::OvSessionEndGuard(OvConfiger *store, QObject *parent) : QObject(parent), settings(store)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager &manager) { onCommitDataRequest(manager); }, Qt::DirectConnection);
}

namespace {
std::function<bool()> installedSave;
std::function<bool()> installedRecoveryCopy;
} // namespace

void OvSessionEndGuard::installProjectActions(std::function<bool()> save, std::function<bool()> recoveryCopy)
{
    installedSave = std::move(save);
    installedRecoveryCopy = std::move(recoveryCopy);
}

bool OvSessionEndGuard::prepareSessionEnd()
{
    const std::function<bool()> save = saveProject ? saveProject : installedSave;
    const std::function<bool()> recoveryCopy = writeRecoveryCopy ? writeRecoveryCopy : installedRecoveryCopy;
    if (!settings || !settings->getConfigBool(QStringLiteral("Unattended")))
        return true;
    const bool open = isProjectOpen && isProjectOpen();
    bool saved = !open;
    if (open && save)
        saved = save();
    if (open && !saved && recoveryCopy)
        saved = recoveryCopy();
    if (!saved)
        qCWarning(orvaneCategory) << "Session end: the open project could not be saved";
    else
        qCInfo(orvaneCategory) << "Session end: the open project is saved";
    emit sessionEndPrepared(saved);
    return true;
}

void OvSessionEndGuard::onCommitDataRequest(QSessionManager &manager)
{
    if (settings && settings->getConfigBool(QStringLiteral("Unattended"))) {
        prepareSessionEnd();
        manager.release();
    }
}

void OvSessionEndGuard::prepareForSleep(bool starting)
{
    if (!starting || !(isProjectOpen && isProjectOpen()))
        return;
    if (pauseAllStages) {
        pauseAllStages(1);
        pauseAllStages(0);
    }
    emit sleepPrepared();
}

void OvSessionEndGuard::onPrepareForSleep(bool starting)
{
    prepareForSleep(starting);
}

bool OvSessionEndGuard::watchSleep()
{
    QDBusConnection system = QDBusConnection::systemBus();
    if (!system.isConnected())
        return false;
    return system.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                          QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                          SLOT(onPrepareForSleep(bool)));
}
