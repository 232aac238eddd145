#include "remote/cloud/OvCloudPushTarget.h"

#include "remote/cloud/OvCloudAllowLists.h"
#include "remote/cloud/OvCloudLogging.h"

#include "displays/OvMonitorManager.h"
#include "displays/OvPushSreamItem.h"
#include "displays/OvPushStreamManager.h"
#include "displays/st_PushStreamStru.h"
#include "shell/OrvaneDllProvider.h"

#include "datapack/OvDataPack.h"

QString OvCloudPushTarget::address(const QString &host, const QString &app, const QString &stream,
                                   const QString &platformHost, QString *why)
{
    QStringList allowed = OvCloudAllowLists::listSetting(OvCloudAllowLists::pushHostsKey);
    if (!platformHost.isEmpty())
        allowed.append(platformHost);
    QString refusal = OvCloudAllowLists::pushRefusal(host, allowed);
    if (refusal.isEmpty())
        refusal = OvCloudAllowLists::streamPartRefusal(app);
    if (refusal.isEmpty())
        refusal = OvCloudAllowLists::streamPartRefusal(stream);
    if (!refusal.isEmpty()) {
        if (why)
            *why = refusal;
        return QString();
    }
    QString server = host;
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return QStringLiteral("%1/%2/%3").arg(server, app, stream);
}

OvPushStreamManager *OvCloudPushTarget::pushes()
{
    OrvaneDllProvider *provider = OrvaneDllProvider::instance();
    OvMonitorManager *outputs = provider ? provider->monitorManager() : nullptr;
    return outputs ? outputs->pushStreamManager() : nullptr;
}

bool OvCloudPushTarget::change(const std::function<void(st_PushStreamStru &)> &edit, QString *why)
{
    OvPushStreamManager *manager = pushes();
    OvPushSreamItem *push = manager ? manager->pushItem(OvPushStreamManager::stageItemKey) : nullptr;
    if (!push) {
        if (why)
            *why = QStringLiteral("no push stream of the output");
        return false;
    }
    st_PushStreamStru settings = push->settings();
    edit(settings);
    qCInfo(lcCloud, "the platform %s the output's push to %s", settings.enable ? "starts" : "stops",
           qPrintable(settings.address));
    // The item's other stored values stay.
    OvDataPack pack = manager->item(OvPushStreamManager::stageItemKey);
    settings.pack(pack);
    manager->applySettings(OvPushStreamManager::stageItemKey, pack);
    return true;
}

bool OvCloudPushTarget::start(const QString &address, QString *why)
{
    return change(
        [&address](st_PushStreamStru &settings) {
            settings.address = address;
            settings.resolution = QStringLiteral("720*480");
            settings.fps = 30;
            settings.videoRate = 512;
            settings.enable = true;
        },
        why);
}

bool OvCloudPushTarget::stop(QString *why)
{
    return change([](st_PushStreamStru &settings) { settings.enable = false; }, why);
}
