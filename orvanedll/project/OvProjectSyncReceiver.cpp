#include "project/OvProjectSyncReceiver.h"

#include "project/OvProject.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectStations.h"
#include "project/OvProjectSyncPack.h"

#include "datapack/OvDataPack.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvUserOperations.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

namespace {

bool s_opening = false;
OvDataPack s_waiting = OvDataPack::nullHandle();

// Keys a peer never sets here, whatever their sync roles say.
bool isProtectedKey(const QString &key)
{
    return OvConfiger::instance()->isSecret(key) || key == QLatin1String("CachePath") ||
           key.contains(QLatin1String("Password"), Qt::CaseInsensitive) ||
           key.contains(QLatin1String("Pwd"), Qt::CaseInsensitive);
}

void openWaiting(QPointer<OvProjectManager> manager)
{
    s_opening = true;
    while (manager && s_waiting.isValid()) {
        const OvDataPack pack = s_waiting;
        s_waiting = OvDataPack::nullHandle();
        manager->openProjectPack(pack, true);
    }
    s_waiting = OvDataPack::nullHandle();
    s_opening = false;
}

} // namespace

bool OvProjectSyncReceiver::parse(const QByteArray &bytes, OvDataPack &pack)
{
    QString error;
    if (OvDataPack::tryFromByteArray(bytes, pack, &error))
        return true;
    qWarning().noquote() << "A damaged pack from a station is dropped:" << error;
    return false;
}

bool OvProjectSyncReceiver::mayDirect(const Sender &sender, int localRole)
{
    return sender.proven && sender.role > 0 && localRole > 0 && sender.role < localRole;
}

bool OvProjectSyncReceiver::isReceiving()
{
    return s_opening || s_waiting.isValid();
}

QVariant OvProjectSyncReceiver::onProjectPack(OvProjectManager &manager, const Sender &sender, const QByteArray &bytes)
{
    if (!mayDirect(sender, OvProjectStations::shared()->localRole())) {
        qWarning("A project from %s is refused: %s", qPrintable(sender.connection),
                 sender.proven ? "that station does not rank above this one"
                               : "its connection did not prove the station secret");
        return false;
    }
    OvDataPack pack;
    if (!parse(bytes, pack) || pack.childCount() < 1)
        return false;
    const bool idle = !isReceiving();
    s_waiting = pack;
    if (idle)
        QTimer::singleShot(0, &manager, [manager = QPointer<OvProjectManager>(&manager)] { openWaiting(manager); });
    return true;
}

QVariant OvProjectSyncReceiver::onSyncIdQuestion(const OvProjectManager &manager, const QByteArray &bytes)
{
    OvDataPack pack;
    if (!parse(bytes, pack))
        return false;
    const QString syncId = pack.value(OvDataPack::positionalKey(0)).toString();
    const OvProject *project = manager.currentProject();
    return !syncId.isEmpty() && !isReceiving() && manager.isProjectOpen() && project &&
           OvProjectSyncPack::syncIdOf(project->savedPack()) == syncId;
}

QVariant OvProjectSyncReceiver::onMissingFilesQuestion(const OvProjectManager &manager)
{
    const OvProject *project = manager.currentProject();
    if (!project || !manager.isProjectOpen())
        return QStringList();
    return project->missingFiles();
}

QVariant OvProjectSyncReceiver::onSettings(const Sender &sender, const QByteArray &bytes)
{
    OvConfiger *store = OvConfiger::instance();
    const int localRole = OvProjectStations::shared()->localRole();
    if (!mayDirect(sender, localRole)) {
        qWarning("Settings from %s are refused: %s", qPrintable(sender.connection),
                 sender.proven ? "that station does not rank above this one"
                               : "its connection did not prove the station secret");
        return false;
    }
    OvDataPack pack;
    if (!parse(bytes, pack) || pack.name() != QLatin1String("SysSetting"))
        return false;
    if (pack.childCount() > 0)
        qWarning("Station %s sent children with its settings (password tables); they are not taken", qPrintable(sender.connection));
    QVariantMap accepted;
    QStringList refused;
    pack.forEachValue([&](const QString &key, const QVariant &value) {
        if (store->contains(key) && !isProtectedKey(key) && (store->syncRoles(key) & quint32(localRole)))
            accepted.insert(key, value);
        else
            refused.append(key);
    });
    if (!refused.isEmpty())
        qWarning().noquote() << "Settings from" << sender.connection << "that do not sync to this station:"
                             << refused.mid(0, 32).join(QStringLiteral(", "));
    if (!accepted.isEmpty())
        OvUserOperations::shared()->applySysSetting(accepted);
    return true;
}

QString OvProjectSyncReceiver::fileTarget(const OvProjectManager &manager, const Sender &sender,
                                          const QString &senderPath)
{
    const OvProject *project = manager.currentProject();
    if (!project || !mayDirect(sender, OvProjectStations::shared()->localRole()))
        return QString();
    const QString cacheFolder = OvConfiger::instance()->stringValue(QStringLiteral("CachePath"));
    return OvProjectSyncPack::receivedFileTarget(project->savedPack(), senderPath, cacheFolder);
}
