#include "media/st_MediaInfoStru.h"

#include "safeobject/OvGuid.h"
#include "shell/st_MonitorInfoStru.h"

st_MediaInfoStru::~st_MediaInfoStru() = default;

void st_MediaInfoStru::pack(OvDataPack pack) const
{
    OvOrderedMap table;
    table.insert(QStringLiteral("resourceid"), resourceid);
    table.insert(QStringLiteral("name"), name);
    table.insert(QStringLiteral("path"), path);
    table.insert(QStringLiteral("type"), type);
    table.insert(QStringLiteral("excp"), excp);
    table.insert(QStringLiteral("width"), width);
    table.insert(QStringLiteral("height"), height);
    table.insert(QStringLiteral("region"), pointRectToText(region));
    table.insert(QStringLiteral("aspect"), aspect);
    table.insert(QStringLiteral("size"), size);
    table.insert(QStringLiteral("duration"), duration);
    table.insert(QStringLiteral("bAlwaysOpen"), bAlwaysOpen);
    table.insert(QStringLiteral("interLacedMode"), interLacedMode);
    table.insert(QStringLiteral("iVideoNum"), iVideoNum);
    table.insert(QStringLiteral("bHdrToSdr"), bHdrToSdr);
    table.insert(QStringLiteral("iSoundChannelNum"), iSoundChannelNum);
    pack.setValues(table);
}

void st_MediaInfoStru::unpack(const OvDataPack &pack)
{
    const auto read = [&pack](const char *key) { return pack.value(QLatin1String(key)); };
    resourceid = pack.value(QStringLiteral("resourceid"), createGuid()).toString();
    name = read("name").toString();
    path = read("path").toString();
    type = read("type").toInt();
    excp = read("excp").toString();
    width = read("width").toInt();
    height = read("height").toInt();
    region = pointRectFromText(read("region").toString());
    aspect = read("aspect").toFloat();
    size = read("size").toLongLong();
    duration = read("duration").toLongLong();
    bAlwaysOpen = read("bAlwaysOpen").toBool();
    interLacedMode = read("interLacedMode").toInt();
    iVideoNum = read("iVideoNum").toInt();
    bHdrToSdr = read("bHdrToSdr").toBool();
    iSoundChannelNum = read("iSoundChannelNum").toInt();
}
