#pragma once
// One entry of a batch media replacement: which file item of which layer is
// replaced by which media, and where the new file is placed.
#include "interfaces/PlayerTypes.h"

#include "datapack/OvDataPack.h"

#include <QString>

struct st_ProgramFileReplaceStru
{
    QString fileID;
    QString newID;
    QString layerID;
    PointRect prRect{};

    void toPack(OvDataPack pack) const;
    void fromPack(const OvDataPack &pack);
};
