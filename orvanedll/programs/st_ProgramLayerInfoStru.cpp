#include "programs/st_ProgramLayerInfoStru.h"

#include "programs/OvRecordBinding.h"

using OvRecordBinding::readValue;
using OvRecordBinding::writeValue;

void st_ProgramLayerInfoStru::bindTo(OvDataBinder &binder)
{
    // One table for every layer record.
    static const OvFieldTable fields = OvRecordBinding::FieldTable<st_ProgramLayerInfoStru>()
                                           .value<&st_ProgramLayerInfoStru::name>(QStringLiteral("name"))
                                           .value<&st_ProgramLayerInfoStru::guid>(QStringLiteral("guid"))
                                           .value<&st_ProgramLayerInfoStru::enable>(QStringLiteral("enable"))
                                           .value<&st_ProgramLayerInfoStru::mute>(QStringLiteral("mute"))
                                           .value<&st_ProgramLayerInfoStru::lock>(QStringLiteral("lock"))
                                           .value<&st_ProgramLayerInfoStru::select>(QStringLiteral("select"))
                                           .value<&st_ProgramLayerInfoStru::visible>(QStringLiteral("visible"))
                                           .value<&st_ProgramLayerInfoStru::height>(QStringLiteral("height"))
                                           .take();
    binder.bindFields(fields, this);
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
