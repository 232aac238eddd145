#include "commands/OvProgramFileCommand.h"

#include "programs/OvProgFileCoreReplacer.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvStageItem.h"
#include "programs/OvStages.h"

#include "media/OvVideoPlayerLoader.h"

OvProgramFileItem *OvProgramFileCommand::findFile(const QString &guid)
{
    if (guid.isEmpty() || guid == OvContentArgWriter::nullGuid())
        return nullptr;
    return OvSafeObject::castGet<OvProgramFileItem>(guid);
}

OvProgramItem *OvProgramFileCommand::preeditProgram()
{
    OvStageItem *stage = OvStages::shared()->stage(OvStageItem::preeditGuid);
    return stage ? stage->currentProgram() : nullptr;
}

void OvProgramFileCommand::splitPreeditCores(const QList<OvProgramFileItem *> &files)
{
    OvProgramItem *program = preeditProgram();
    if (!program)
        return;
    QList<OvProgramSingleFile *> singles;
    for (OvProgramFileItem *file : files)
        if (auto *single = dynamic_cast<OvProgramSingleFile *>(file))
            singles.append(single);
    if (!singles.isEmpty())
        OvProgFileCoreReplacer::packReplace(singles, program);
}

qint64 OvProgramFileCommand::nextFrameTime(int frames)
{
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    IVideoPlayerCOM *player = loader ? loader->player() : nullptr;
    int64_t time = 0;
    if (!player || FAILED(player->GetNextFrameTime(uint16_t(frames), &time)))
        return 0;
    return time;
}
