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
    const auto read = [&pack](const QString &key) { return pack.value(key); };
    // A new id is made only for a record that has none.
    const QVariant id = read(QStringLiteral("resourceid"));
    resourceid = id.isValid() ? id.toString() : createGuid();
    name = read(QStringLiteral("name")).toString();
    path = read(QStringLiteral("path")).toString();
    type = read(QStringLiteral("type")).toInt();
    excp = read(QStringLiteral("excp")).toString();
    width = read(QStringLiteral("width")).toInt();
    height = read(QStringLiteral("height")).toInt();
    region = pointRectFromText(read(QStringLiteral("region")).toString());
    aspect = read(QStringLiteral("aspect")).toFloat();
    size = read(QStringLiteral("size")).toLongLong();
    duration = read(QStringLiteral("duration")).toLongLong();
    bAlwaysOpen = read(QStringLiteral("bAlwaysOpen")).toBool();
    interLacedMode = read(QStringLiteral("interLacedMode")).toInt();
    iVideoNum = read(QStringLiteral("iVideoNum")).toInt();
    bHdrToSdr = read(QStringLiteral("bHdrToSdr")).toBool();
    iSoundChannelNum = read(QStringLiteral("iSoundChannelNum")).toInt();
}
