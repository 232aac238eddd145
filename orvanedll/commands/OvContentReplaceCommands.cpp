#include "commands/OvContentReplaceCommands.h"

#include "commands/ProgramFileBatchReplaceNewCore.h"
#include "commands/ProgramFileSeek.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramSingleFile.h"
#include "commands/ProgramPlayPauseEx.h"

#include "command/OvCommandManager.h"

#include <memory>

namespace {

void runHere(const OvCMD::CommandPtr &command)
{
    command->setSyncFlags(0);
    OvCMD::executeCommand(command);
}

} // namespace

void OvContentReplaceCommands::replaceNewCores(const QStringList &fileGuids, const QList<OvProgramSingleFile *> &)
{
    runHere(std::make_shared<CmdImpl::ProgramFile::BatchReplaceNewCore>(fileGuids));
}

void OvContentReplaceCommands::seekFile(OvProgramSingleFile *file, qint64 position)
{
    if (file)
        runHere(std::make_shared<CmdImpl::ProgramFile::Seek>(file->guid(), position));
}

void OvContentReplaceCommands::playPauseEx(OvProgramItem *program, bool playing,
                                           const QList<OvProgramSingleFile *> &files, qint64 clock)
{
    if (!program)
        return;
    QStringList guids;
    for (OvProgramSingleFile *file : files)
        if (file)
            guids.append(file->guid());
    // The files resume; the program itself too when it was playing.
    runHere(std::make_shared<CmdImpl::Program::PlayPauseEx>(program->guid(), true, playing, guids, clock));
}
