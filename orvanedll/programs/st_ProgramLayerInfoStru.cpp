#include "programs/st_ProgramLayerInfoStru.h"

#include "programs/OvRecordBinding.h"

using OvRecordBinding::bindValue;
using OvRecordBinding::readValue;
using OvRecordBinding::writeValue;

void st_ProgramLayerInfoStru::bindTo(OvDataBinder &binder)
{
    bindValue(binder, QStringLiteral("name"), name);
    bindValue(binder, QStringLiteral("guid"), guid);
    bindValue(binder, QStringLiteral("enable"), enable);
    bindValue(binder, QStringLiteral("mute"), mute);
    bindValue(binder, QStringLiteral("lock"), lock);
    bindValue(binder, QStringLiteral("select"), select);
    bindValue(binder, QStringLiteral("visible"), visible);
    bindValue(binder, QStringLiteral("height"), height);
}

void st_ProgramLayerInfoStru::toPack(OvDataPack pack) const
{
    writeValue(pack, QStringLiteral("guid"), guid);
    writeValue(pack, QStringLiteral("enable"), enable);
    writeValue(pack, QStringLiteral("mute"), mute);
    writeValue(pack, QStringLiteral("lock"), lock);
    writeValue(pack, QStringLiteral("select"), select);
    writeValue(pack, QStringLiteral("visible"), visible);
    writeValue(pack, QStringLiteral("name"), name);
    writeValue(pack, QStringLiteral("height"), height);
}

void st_ProgramLayerInfoStru::fromPack(const OvDataPack &pack)
{
    *this = st_ProgramLayerInfoStru();
    readValue(pack, QStringLiteral("guid"), guid);
    readValue(pack, QStringLiteral("enable"), enable);
    readValue(pack, QStringLiteral("mute"), mute);
    readValue(pack, QStringLiteral("lock"), lock);
    readValue(pack, QStringLiteral("select"), select);
    readValue(pack, QStringLiteral("visible"), visible);
    readValue(pack, QStringLiteral("name"), name);
    readValue(pack, QStringLiteral("height"), height);
}
