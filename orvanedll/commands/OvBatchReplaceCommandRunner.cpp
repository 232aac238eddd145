#include "commands/OvBatchReplaceCommandRunner.h"

#include "commands/ProgramFileBatchReplaceBegin.h"
#include "commands/ProgramFileBatchReplaceEnd.h"
#include "commands/ProgramFileClone.h"
#include "commands/ProgramFilePlayPause.h"
#include "commands/ProgramFileRemove.h"
#include "commands/ProgramFileReplaceBegin.h"
#include "commands/ProgramFileReplaceEnd.h"

#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandManager.h"

namespace {

OvBatchReplaceCommandRunner *installedBatchRunner()
{
    static OvBatchReplaceCommandRunner runner;
    OvBatchReplaceCommands::install(&runner);
    return &runner;
}

OvBatchReplaceCommandRunner *const batchRunnerAtLoad = installedBatchRunner();

} // namespace

QList<OvProgramFileItem *> OvBatchReplaceCommandRunner::batchReplaceBegin(const QList<st_ProgramFileReplaceStru> &records,
                                                                          OvMediaItemBase *media, int mode,
                                                                          bool withClones, bool clonesIncluded,
                                                                          bool takeModes)
{
    // Every setting goes over, the play and end modes when asked; the clone
    // id with the clones.
    Q_UNUSED(mode);
    auto command = std::make_shared<CmdImpl::ProgramFile::BatchReplaceBegin>(
        records, media, false, true, withClones || clonesIncluded, false, takeModes);
    OvCMD::executeCommand(command);
    return command->result();
}

void OvBatchReplaceCommandRunner::batchReplaceEnd(const QStringList &oldGuids, const QStringList &newGuids, qint64 clock)
{
    QStringList olds, made;
    for (int index = 0; index < oldGuids.size(); ++index) {
        if (newGuids.value(index).isEmpty())
            continue;
        olds.append(oldGuids.at(index));
        made.append(newGuids.at(index));
    }
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::BatchReplaceEnd>(olds, made, clock, true));
}

void OvBatchReplaceCommandRunner::playPause(const QString &fileGuid, bool play, qint64 clock)
{
    // The peers play or pause their new file with this one.
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::PlayPause>(fileGuid, play, clock));
}

OvProgramFileItem *OvBatchReplaceCommandRunner::replaceBegin(const QString &newGuid, OvProgramFileItem *old,
                                                             OvMediaItemBase *media, const PointRect &area,
                                                             bool carried, IOrvaneRenderObject *core, bool takeAll,
                                                             bool keepCloneId)
{
    OvProgramLayerItem *layer = old ? old->layer() : nullptr;
    OvProgramItem *program = old ? old->program() : nullptr;
    if (!layer || !program)
        return nullptr;
    auto command = std::make_shared<CmdImpl::ProgramFile::ReplaceBegin>(
        newGuid, old->guid(), layer->guid(), media, program->safeId(), area, carried, core, takeAll, keepCloneId);
    OvCMD::executeCommand(command);
    return command->result();
}

void OvBatchReplaceCommandRunner::replaceEnd(const QString &oldGuid, OvProgramFileItem *made, qint64 clock)
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::ReplaceEnd>(oldGuid, made, clock));
}

OvProgramFileItem *OvBatchReplaceCommandRunner::clone(const QString &newGuid, OvProgramFileItem *source,
                                                      const PointRect &area, OvProgramLayerItem *layer)
{
    if (!source)
        return nullptr;
    const QString mediaGuid = source->mediaItem() ? source->mediaItem()->safeId() : QString();
    // Into the replaced file's layer, in one clone group with the source.
    const std::any made = OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Clone>(
                                                    newGuid, source->guid(), mediaGuid, area, true,
                                                    layer ? layer->guid() : QString(), QStringLiteral("invalid")))
                              .result;
    OvProgramFileItem *const *file = std::any_cast<OvProgramFileItem *>(&made);
    return file ? *file : nullptr;
}

void OvBatchReplaceCommandRunner::remove(const QString &fileGuid)
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Remove>(fileGuid));
}
