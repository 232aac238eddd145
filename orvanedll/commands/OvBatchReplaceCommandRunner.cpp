#include "commands/OvBatchReplaceCommandRunner.h"

#include "commands/ProgramFileBatchReplaceBegin.h"
#include "commands/ProgramFileBatchReplaceEnd.h"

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
