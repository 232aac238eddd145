#include "programs/OvHostScenePrograms.h"

#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "safeobject/OvGuid.h"

namespace OvHostScenePrograms {

OvProgramItem *openOnRealStage(OvMediaItemBase *clip, const QString &name, const QString &layerName, int width,
                               int height, int invokeType)
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    OvStageItem *stage = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    OvProgramItem *program =
        OvProgramManager::instance()->createProgram(OvProgramItem::makeProgramPack(createGuid(), name, {}));
    if (!clip || !stage || !core || !program || !program->createProgCoreObj(core))
        return nullptr;
    if (invokeType >= 0)
        program->setInvokeType(invokeType);
    program->open(stage, true);
    OvProgramLayerItem *layer = program->addLayer(createGuid(), layerName, 0).get();
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), clip);
    record.position = OvPointRectGeometry::rectAt(0, 0, width, height);
    if (!program->addProgFile(layer, OvProgramFileKinds::makeFile(record, clip, nullptr), true))
        return nullptr;
    return program;
}

} // namespace OvHostScenePrograms
