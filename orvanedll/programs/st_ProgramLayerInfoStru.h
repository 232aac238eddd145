#pragma once
// The parameter record of one layer of a program. A layer pack that leaves a
// key out reads as a new layer would be: enabled, visible, unlocked.
#include "datapack/OvDataBinder.h"
#include "datapack/OvDataPack.h"

#include <QString>

struct st_ProgramLayerInfoStru
{
    bool enable = true;
    bool select = false;
    bool mute = false;
    bool lock = false;
    bool visible = true;
    QString guid;
    QString name = QStringLiteral("图层1");
    int height = 32;                // row height in the editor

    void bindTo(OvDataBinder &binder);
    void toPack(OvDataPack pack) const;
    void fromPack(const OvDataPack &pack);
};
