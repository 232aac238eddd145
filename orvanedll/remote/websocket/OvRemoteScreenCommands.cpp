#include "remote/websocket/OvRemoteScreenCommands.h"

#include "remote/websocket/OvRemoteLog.h"
#include "remote/websocket/OvRemoteReply.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvVideoPlayerBinding.h"

#include <QJsonArray>

namespace {

constexpr int smallestTexture = 100;

// "data" only when the list holds an entry.
QString listReply(const QString &name, const QString &id, const QJsonArray &entries)
{
    OvRemoteReply reply(name, id);
    reply.code(1);
    if (!entries.isEmpty())
        reply.data(entries);
    return reply.text();
}

} // namespace

QJsonObject OvRemoteScreenCommands::cornersObject(const PointRect &corners)
{
    static const char *const names[] = {"leftTop", "rightTop", "leftBottom", "rightBottom"};
    QJsonObject keyed;
    for (int corner = 0; corner < 4; ++corner) {
        const QString name = QLatin1String(names[corner]);
        keyed.insert(name + QStringLiteral(".x"), corners.pt[corner].x);
        keyed.insert(name + QStringLiteral(".y"), corners.pt[corner].y);
    }
    return keyed;
}

QString OvRemoteScreenCommands::monitors(const QString &id)
{
    QJsonArray entries;
    for (OvMonitorItem *monitor : OvMonitorManager::instance()->monitors()) {
        if (!monitor)
            continue;
        const st_MonitorInfoStru &info = monitor->getInfo();
        entries.append(QJsonObject{{QStringLiteral("name"), info.name},
                                   {QStringLiteral("type"), true},
                                   {QStringLiteral("isclose"), info.bClosed},
                                   {QStringLiteral("position"), pointRectToText(info.position)}});
    }
    return listReply(QStringLiteral("OrvaneMsg_Monitors"), id, entries);
}

QString OvRemoteScreenCommands::screenList(const QString &id)
{
    QJsonArray entries;
    for (OvMonitorItem *screen : OvMonitorManager::instance()->screens()) {
        if (!screen)
            continue;
        const st_MonitorInfoStru &info = screen->getInfo();
        entries.append(QJsonObject{{QStringLiteral("name"), info.name},
                                   {QStringLiteral("dstRect"), cornersObject(info.position)}});
    }
    return listReply(QStringLiteral("OrvaneMsg_UpdateScreenList"), id, entries);
}

QString OvRemoteScreenCommands::maxTexture(const QString &id)
{
    int width = fallbackTexture;
    int height = fallbackTexture;
    auto *binding = dynamic_cast<OvVideoPlayerBinding *>(OvVideoPlayerLoader::instance());
    const DecodeInfo *info = binding ? binding->loadAdapterInfo() : nullptr;
    if (info && info->adapterIndex >= 0 && info->maxTextureWidth > smallestTexture && info->maxTextureHeight > smallestTexture) {
        width = info->maxTextureWidth;
        height = info->maxTextureHeight;
    }
    return OvRemoteReply(QStringLiteral("OrvaneMsg_GetMaxTexture"), id)
        .code(1)
        .data(QJsonObject{{QStringLiteral("textureWidth"), width}, {QStringLiteral("textureHeight"), height}})
        .text();
}


