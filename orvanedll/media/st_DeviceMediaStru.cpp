#include "media/st_DeviceMediaStru.h"

void st_DeviceMediaStru::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    pack.setValue(QStringLiteral("inputFormat"), inputFormat);
    pack.setValue(QStringLiteral("colorFormat"), colorFormat);
    pack.setValue(QStringLiteral("resolusion"), resolusion);
    pack.setValue(QStringLiteral("fps"), fps);
}

void st_DeviceMediaStru::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    inputFormat = pack.value(QStringLiteral("inputFormat")).toString();
    colorFormat = pack.value(QStringLiteral("colorFormat")).toString();
    resolusion = pack.value(QStringLiteral("resolusion")).toString();
    fps = pack.value(QStringLiteral("fps")).toString();
}
