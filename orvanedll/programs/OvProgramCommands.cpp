#include "programs/OvProgramCommands.h"
#include "safeobject/OvGuid.h"

#include "shell/OvUserOperations.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramManager.h"
#include "programs/ProgramFileSeek.h"
#include "programs/ProgramGroupSeek.h"
#include "programs/ProgramPlayPauseEx.h"
#include "programs/ProgramSeek.h"
#include "programs/ProgramSetDuration.h"

#include "command/OvCommandArgs.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "command/OvStationNetwork.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <memory>

using CmdImpl::ProgramCommand;

void OvProgramCommands::setDuration(OvProgramItem *program, qint64 milliseconds)
{
    if (!program || !OvSafeObjectRegistry::instance()->isAlive(program))
        return;
    OvCMD::executeCommand(std::make_shared<CmdImpl::Program::SetDuration>(program->guid(), milliseconds));
}

void OvProgramCommands::relayGroupSeek(OvProgramItem *program, bool isOutput, qint64 position)
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::Program::GroupSeek>(program->guid(), isOutput, position));
}

// Built through the factory in the global-control family's pack form (the
// targets, play, the clock), so this area needs no link to that family.
void OvProgramCommands::pauseProgram(OvProgramItem *program, qint64 clock)
{
    OvDataPack args;
    OvCommandArgs::setTextList(args, 0, QStringList{program->guid()});
    args.setValue(OvDataPack::positionalKey(1), false);
    args.setValue(OvDataPack::positionalKey(2), clock);
    if (const OvCMD::CommandPtr command = OvCMD::createCommand(CmdImpl::GlobalPlayPauseId, args))
        ProgramCommand::executeLocally(command);
    else
        qCWarning(lcProgram) << "No global play command in this build: program" << program->guid() << "not paused";
}

void OvProgramCommands::seekProgram(OvProgramItem *program, qint64 position, qint64 clock)
{
    ProgramCommand::executeLocally(std::make_shared<CmdImpl::Program::Seek>(program->guid(), position, clock));
}

void OvProgramCommands::playFiles(OvProgramItem *program, bool wholeProgram, const QList<OvProgramFileItem *> &files,
                                  qint64 clock)
{
    QStringList guids;
    for (OvProgramFileItem *file : files)
        guids.append(file->guid());
    ProgramCommand::executeLocally(
        std::make_shared<CmdImpl::Program::PlayPauseEx>(program->guid(), true, wholeProgram, guids, clock));
}

void OvProgramCommands::seekFile(OvProgramFileItem *file, qint64 position)
{
    OvProgramItem *program = file->program();
    if (!program) {
        file->seekCore(position);
        return;
    }
    ProgramCommand::executeLocally(
        std::make_shared<CmdImpl::ProgramFile::Seek>(program->guid(), file->guid(), position));
}

void OvProgramCommands::replacePreeditFileCores()
{
    OvProgramManager::instance()->preeditReplaceAllFileCore();
}

bool OvProgramCommands::isMasterStation() const
{
    return OvCMD::OvStationNetwork::current()->localRole() == MasterRole;
}

bool OvProgramCommands::hasShowingPeers() const
{
    return OvCMD::OvStationNetwork::current()->peerCount(ShowingPeerRoles) > 0;
}

bool OvProgramCommands::openPreplanHere(const QString &preplanGuid, const QString &stageGuid, bool play)
{
    // The open-pre-plan command's arguments: pre-plan, new GUID, an empty
    // GUID map (a list child), stage, the name and positions a slave would
    // look for (unused here), the open mode and the play flag.
    constexpr int openPreplanId = 1101;
    const auto key = [](int index) { return QStringLiteral("_key%1").arg(index); };
    OvDataPack pack;
    pack.setValue(key(0), preplanGuid);
    pack.setValue(key(1), createGuid());
    pack.setValue(key(2), pack.childCount());
    pack.appendChild(OvDataPack());
    pack.setValue(key(3), stageGuid);
    pack.setValue(key(4), QString());
    pack.setValue(key(5), 0);
    pack.setValue(key(6), 0);
    pack.setValue(key(7), play ? 1 : 0);
    pack.setValue(key(8), play);
    OvCMD::CommandPtr command = OvCMD::createCommand(openPreplanId, pack);
    if (!command) {
        qCWarning(lcProgram) << "Opening the master's pre-plan" << preplanGuid << "needs the open-pre-plan command,"
                             << "which this build does not have";
        return false;
    }
    command->setSyncFlags(0);
    return OvCMD::executeCommand(command).executed;
}

bool OvProgramCommands::openPreplan(const QString &preplanGuid, const QString &stageGuid)
{
    // Fade 2; the facade makes it a cut on the pre-edit stage. This
    // station only: every station sees the file end.
    OvUserOperations::shared()->openPreplan(preplanGuid, stageGuid, 2, 1);
    return true;
}
