#include "remote/cloud/OvCloudDropEntry.h"

namespace {
int intOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toInt();
}
} // namespace

bool OvCloudDropEntry::isSkipped(const QJsonObject &entry)
{
    return entry.value(QStringLiteral("playType")).toString() == QLatin1String("orvane_signal");
}

QString OvCloudDropEntry::mediaPath(const QJsonObject &entry, const QString &dataPath)
{
    const bool own = entry.value(QStringLiteral("playType")).toString() == QLatin1String("orvane_field");
    return own ? entry.value(QStringLiteral("media_unc")).toString() : dataPath;
}

OvCloudDevices::Rect OvCloudDropEntry::rect(const QJsonObject &entry)
{
    return {double(intOf(entry, "x")), double(intOf(entry, "y")), double(intOf(entry, "width")),
            double(intOf(entry, "height"))};
}

st_ProgramFileInfoStru OvCloudDropEntry::playSettings(const QJsonObject &entry)
{
    st_ProgramFileInfoStru record;
    switch (intOf(entry, "play_mode")) {
    case 0: record.playCount = 1, record.playMode = 2; break;
    case 1: record.playMode = 0; break;
    case 2: record.playMode = 0, record.playCount = 1; break;
    case 3: record.playCount = intOf(entry, "play_count"), record.playMode = 2; break;
    default: break;
    }
    const int endMode = intOf(entry, "end_mode");
    record.endMode = endMode > 0 ? endMode - 1 : 4;
    return record;
}

QJsonObject OvCloudDropEntry::replyEntry(const QJsonObject &entry)
{
    QJsonObject reply{{QStringLiteral("state"), 7}};
    for (const char *key : {"device_command_id", "fabu_id", "device_id", "schedule_id", "execute_time", "terminate_time",
                            "fabu_strategy", "play_mode", "play_count", "x", "y", "width", "height"})
        reply.insert(QLatin1String(key), intOf(entry, key));
    for (const char *key : {"token", "schedule_type", "sn"})
        reply.insert(QLatin1String(key), entry.value(QLatin1String(key)).toString());
    const int endMode = intOf(entry, "end_mode");
    reply.insert(QStringLiteral("end_mode"), endMode > 0 ? endMode - 1 : endMode);
    return reply;
}
