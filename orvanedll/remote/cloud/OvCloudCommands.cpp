#include "remote/cloud/OvCloudCommands.h"

#include "remote/cloud/OvCloudAllowLists.h"
#include "remote/cloud/OvCloudDevices.h"
#include "remote/cloud/OvCloudDropJob.h"
#include "remote/cloud/OvCloudLogging.h"
#include "remote/cloud/OvCloudPlatformLink.h"
#include "remote/cloud/OvCloudPushTarget.h"

#include "commands/OvUserCallerImpl.h"
#include "programs/OvProgramFileItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

const char *const OvCloudCommands::dropFileType = "orvane_playlist";
const char *const OvCloudCommands::delFileType = "orvane_delete_playlist";
const char *const OvCloudCommands::devicesType = "orvane_get_devices";
const char *const OvCloudCommands::pushStartType = "orvane_rtmp_push_start";
const char *const OvCloudCommands::pushStopType = "orvane_rtmp_push_stop";

namespace {
const QString kData = QStringLiteral("data");
const QString kUuid = QStringLiteral("uuid");
const QString kParams = QStringLiteral("params");
const QString kEntries = QStringLiteral("device_command_info");

void refuse(QJsonObject &reply, const QString &why)
{
    reply.insert(QStringLiteral("state"), 0);
    reply.insert(QStringLiteral("msg"), why);
}
} // namespace

QJsonObject OvCloudCommands::replyStart(const QJsonObject &command, const char *type)
{
    return {{QStringLiteral("role"), QStringLiteral("orvane")},
            {QStringLiteral("orvane_server_id"), command.value(QStringLiteral("orvane_server_id")).toInt()},
            {QStringLiteral("type"), QLatin1String(type)},
            {QStringLiteral("state"), 1},
            {kUuid, command.value(kUuid).toString()}};
}

QString OvCloudCommands::render(const QJsonObject &reply)
{
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Indented));
}

QString OvCloudCommands::renderWithEntries(const QJsonObject &reply, const QByteArray &renderedEntries)
{
    // "{" and the reply's own keys, "params" going first: the order of an
    // object's keys means nothing.
    const QByteArray rest = QJsonDocument(reply).toJson(QJsonDocument::Compact).mid(1);
    QByteArray text = "{\"params\":{\"device_command_info\":[" + renderedEntries + "]}";
    if (rest != "}")
        text += ',';
    return QString::fromUtf8(text + rest);
}

QString OvCloudCommands::answer(OvCloudPlatformLink *link, const QJsonObject &command, const char *type,
                                const CarryOut &carryOut)
{
    if (!link)
        return QString();
    const QString typeText = QLatin1String(type);
    const QString uuid = command.value(kUuid).toString();
    if (const auto sent = link->replies().findText(typeText, uuid))
        return !sent->isEmpty() ? *sent : render(*link->replies().find(typeText, uuid));
    // Its reply goes when it is done.
    if (link->replies().isPending(typeText, uuid)) {
        qCInfo(lcCloud, "the platform repeats %s %s while it is carried out", type, qPrintable(uuid));
        return QString();
    }
    QJsonObject reply = replyStart(command, type);
    if (!carryOut(command.value(kData).toObject(), reply))
        return QString();
    link->logCloudMessage(reply, true);
    const QString text = render(reply);
    link->storeCloudReply(typeText, uuid, reply, text);
    return text;
}

QString OvCloudCommands::login(OvCloudPlatformLink *link, const QJsonObject &message)
{
    if (!link)
        return QString();
    link->setCloudServerId(message.value(QStringLiteral("orvane_server_id")).toInt());
    link->sendCloudPlatformMsg_HeartBeat();
    return QString();
}

QString OvCloudCommands::dropFile(OvCloudPlatformLink *link, const QJsonObject &command)
{
    const QString typeText = QLatin1String(dropFileType);
    const QString uuid = command.value(kUuid).toString();
    QPointer<OvCloudPlatformLink> watched(link);
    return answer(link, command, dropFileType, [&](const QJsonObject &data, const QJsonObject &reply) {
        link->replies().markPending(typeText, uuid);
        auto *job = new OvCloudDropJob(
            data, OvCloudAllowLists::listSetting(OvCloudAllowLists::mediaRootsKey),
            [watched, reply, typeText, uuid](const QByteArray &renderedEntries) {
                if (!watched)
                    return;
                // Kept and sent as its text: read back into an object only
                // for the log or for whoever asks the cache for it.
                const QString text = renderWithEntries(reply, renderedEntries);
                watched->replies().clearPending(typeText, uuid);
                watched->storeCloudReplyText(typeText, uuid, text);
                if (!watched->sendText(text))
                    qCWarning(lcCloud, "the reply to DropFile %s finds no link to go on", qPrintable(uuid));
            },
            link);
        job->start();
        return false;
    });
}

QString OvCloudCommands::delFileOnPos(OvCloudPlatformLink *link, const QJsonObject &command)
{
    return answer(link, command, delFileType, [](const QJsonObject &data, QJsonObject &reply) {
        QJsonArray entries;
        OvProgramItem *program = OvCloudDevices::outputProgram();
        for (const QJsonValue &value : data.value(kEntries).toArray()) {
            const QJsonObject entry = value.toObject();
            QJsonObject done{{QStringLiteral("state"), 3}};
            for (const char *key : {"device_command_id", "fabu_id", "device_id"})
                done.insert(QLatin1String(key), entry.value(QLatin1String(key)).toInt());
            for (const char *key : {"token", "sn"})
                done.insert(QLatin1String(key), entry.value(QLatin1String(key)).toString());
            const OvCloudDevices::Rect rect{double(entry.value(QStringLiteral("x")).toInt()),
                                            double(entry.value(QStringLiteral("y")).toInt()),
                                            double(entry.value(QStringLiteral("width")).toInt()),
                                            double(entry.value(QStringLiteral("height")).toInt())};
            for (OvProgramFileItem *file : OvCloudDevices::filesAt(program, rect, false))
                OvUserCallerImpl::instance()->removeProgramFile(file->guid());
            entries.append(done);
        }
        reply.insert(kParams, QJsonObject{{kEntries, entries}});
        return true;
    });
}

QString OvCloudCommands::getAllFiles(OvCloudPlatformLink *link, const QJsonObject &command)
{
    return answer(link, command, devicesType, [](const QJsonObject &data, QJsonObject &reply) {
        QJsonObject params{{QStringLiteral("command_source"), data.value(QStringLiteral("command_source")).toString()}};
        if (OvProgramItem *program = OvCloudDevices::outputProgram())
            params.insert(QStringLiteral("devices"), OvCloudDevices::devices(program, false));
        reply.insert(kParams, params);
        return true;
    });
}

QString OvCloudCommands::pushStreamStart(OvCloudPlatformLink *link, const QJsonObject &command)
{
    const QString platformHost = link ? link->platformHost() : QString();
    return answer(link, command, pushStartType, [platformHost](const QJsonObject &data, QJsonObject &reply) {
        if (data.isEmpty())
            return true;
        const QJsonObject canvas =
            data.value(QStringLiteral("rtmp_push_info")).toObject().value(QStringLiteral("canvas")).toObject();
        QString why;
        const QString address = OvCloudPushTarget::address(
            canvas.value(QStringLiteral("host")).toString(), canvas.value(QStringLiteral("app_name")).toString(),
            canvas.value(QStringLiteral("stream_name")).toString(), platformHost, &why);
        if (address.isEmpty() || !OvCloudPushTarget::start(address, &why)) {
            qCWarning(lcCloud, "the platform's push start is refused: %s", qPrintable(why));
            refuse(reply, why);
        }
        return true;
    });
}

QString OvCloudCommands::pushStreamStop(OvCloudPlatformLink *link, const QJsonObject &command)
{
    return answer(link, command, pushStopType, [](const QJsonObject &data, QJsonObject &reply) {
        if (data.isEmpty())
            return true;
        QString why;
        if (!OvCloudPushTarget::stop(&why)) {
            qCWarning(lcCloud, "the platform's push stop is refused: %s", qPrintable(why));
            refuse(reply, why);
        }
        return true;
    });
}
