#pragma once
// The parameter record of one program: identity, the pre-plan it comes from,
// name, duration, play flags and the picture adjustment of the whole program.
// Program packs are read through the program item's binding; this record
// binds its fields and writes them, it has no reader of its own.
#include "datapack/OvDataBinder.h"
#include "datapack/OvDataPack.h"

#include <QString>

struct st_ProgramInfoStru
{
    QString guid;
    QString from = QStringLiteral("{nullptr_guid}");
    QString name = QStringLiteral("节目1");
    qint64 duration = 1;            // milliseconds
    qint64 runtime_progress = 0;    // milliseconds
    bool runtime_bAutoPlay = false;
    bool loop = false;
    bool enable = true;
    int volume = 100;
    float alpha = 1.0f;
    float brightness = 0.0f;
    float contrast = 0.0f;
    float saturation = 0.0f;
    float eclosion = -1.0f;         // -1 = no feathering
    qint64 insertOffset = 0;        // milliseconds
    bool bIsW6 = false;

    // The fields live on in the item that owns the binder.
    void bindTo(OvDataBinder &binder);
    void toPack(OvDataPack pack) const;
};
