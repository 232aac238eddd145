#pragma once
// The "file" pack that places a media item on a program layer at the
// placement, as a program's saved layout holds it.
#include "programs/OvProgramSingleFile.h"
#include "safeobject/OvGuid.h"

#include "datapack/OvDataPack.h"

namespace OvTest {

inline OvDataPack programFilePack(OvMediaItemBase *media, const PointRect &placement)
{
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media);
    record.position = placement;
    OvDataPack pack;
    pack.setName(QStringLiteral("file"));
    record.toPack(pack);
    return pack;
}

} // namespace OvTest
