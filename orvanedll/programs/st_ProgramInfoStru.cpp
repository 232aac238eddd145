#include "programs/st_ProgramInfoStru.h"

#include "programs/OvRecordBinding.h"

using OvRecordBinding::writeValue;

void st_ProgramInfoStru::bindTo(OvDataBinder &binder)
{
    // One table for every program record.
    static const OvFieldTable fields = OvRecordBinding::FieldTable<st_ProgramInfoStru>()
                                           .value<&st_ProgramInfoStru::name>(QStringLiteral("name"))
                                           .value<&st_ProgramInfoStru::guid>(QStringLiteral("guid"))
                                           .value<&st_ProgramInfoStru::runtime_bAutoPlay>(QStringLiteral("runtime_bAutoPlay"))
                                           .value<&st_ProgramInfoStru::runtime_progress>(QStringLiteral("runtime_progress"))
                                           .value<&st_ProgramInfoStru::from>(QStringLiteral("from"))
                                           .value<&st_ProgramInfoStru::duration>(QStringLiteral("duration"))
                                           .value<&st_ProgramInfoStru::loop>(QStringLiteral("loop"))
                                           .value<&st_ProgramInfoStru::enable>(QStringLiteral("enable"))
                                           .value<&st_ProgramInfoStru::alpha>(QStringLiteral("alpha"))
                                           .value<&st_ProgramInfoStru::brightness>(QStringLiteral("brightness"))
                                           .value<&st_ProgramInfoStru::contrast>(QStringLiteral("contrast"))
                                           .value<&st_ProgramInfoStru::saturation>(QStringLiteral("saturation"))
                                           .value<&st_ProgramInfoStru::eclosion>(QStringLiteral("eclosion"))
                                           .value<&st_ProgramInfoStru::volume>(QStringLiteral("volume"))
                                           .value<&st_ProgramInfoStru::insertOffset>(QStringLiteral("insertOffset"))
                                           .value<&st_ProgramInfoStru::bIsW6>(QStringLiteral("bIsW6"))
                                           .take();
    binder.bindFields(fields, this);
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
