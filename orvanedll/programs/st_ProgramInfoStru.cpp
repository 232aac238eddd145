#include "programs/st_ProgramInfoStru.h"

#include "programs/OvRecordBinding.h"

using OvRecordBinding::bindValue;
using OvRecordBinding::writeValue;

void st_ProgramInfoStru::bindTo(OvDataBinder &binder)
{
    bindValue(binder, QStringLiteral("name"), name);
    bindValue(binder, QStringLiteral("guid"), guid);
    bindValue(binder, QStringLiteral("runtime_bAutoPlay"), runtime_bAutoPlay);
    bindValue(binder, QStringLiteral("runtime_progress"), runtime_progress);
    bindValue(binder, QStringLiteral("from"), from);
    bindValue(binder, QStringLiteral("duration"), duration);
    bindValue(binder, QStringLiteral("loop"), loop);
    bindValue(binder, QStringLiteral("enable"), enable);
    bindValue(binder, QStringLiteral("alpha"), alpha);
    bindValue(binder, QStringLiteral("brightness"), brightness);
    bindValue(binder, QStringLiteral("contrast"), contrast);
    bindValue(binder, QStringLiteral("saturation"), saturation);
    bindValue(binder, QStringLiteral("eclosion"), eclosion);
    bindValue(binder, QStringLiteral("volume"), volume);
    bindValue(binder, QStringLiteral("insertOffset"), insertOffset);
    bindValue(binder, QStringLiteral("bIsW6"), bIsW6);
}

void st_ProgramInfoStru::toPack(OvDataPack pack) const
{
    writeValue(pack, QStringLiteral("name"), name);
    writeValue(pack, QStringLiteral("guid"), guid);
    writeValue(pack, QStringLiteral("from"), from);
    writeValue(pack, QStringLiteral("duration"), duration);
    writeValue(pack, QStringLiteral("loop"), loop);
    writeValue(pack, QStringLiteral("enable"), enable);
    writeValue(pack, QStringLiteral("alpha"), alpha);
    writeValue(pack, QStringLiteral("brightness"), brightness);
    writeValue(pack, QStringLiteral("contrast"), contrast);
    writeValue(pack, QStringLiteral("saturation"), saturation);
    writeValue(pack, QStringLiteral("eclosion"), eclosion);
    writeValue(pack, QStringLiteral("volume"), volume);
    writeValue(pack, QStringLiteral("insertOffset"), insertOffset);
    writeValue(pack, QStringLiteral("bIsW6"), bIsW6);
    writeValue(pack, QStringLiteral("runtime_bAutoPlay"), runtime_bAutoPlay);
    writeValue(pack, QStringLiteral("runtime_progress"), runtime_progress);
}
