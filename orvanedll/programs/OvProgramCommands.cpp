#include "programs/OvProgramCommands.h"

#include "shell/OvUserOperations.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramManager.h"
#include "programs/ProgramFileSeek.h"
#include "programs/ProgramSetDuration.h"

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

void OvProgramCommands::groupSeek(OvProgramItem *program, qint64 position)
{
    OvDataPack args;
    args.setValue(OvDataPack::positionalKey(0), program->isOutput());
    args.setValue(OvDataPack::positionalKey(1), qlonglong(position));
    if (const OvCMD::CommandPtr command = OvCMD::createCommand(CmdImpl::ProgramGroupSeekId, args))
        OvCMD::executeCommand(command);
    else
        qCWarning(lcProgram) << "No group seek command in this build: program" << program->guid() << "not sought";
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

bool OvProgramCommands::openPreplan(const QString &preplanGuid, const QString &stageGuid)
{
    // Fade 2; the facade makes it a cut on the pre-edit stage. This
    // station only: every station sees the file end.
    OvUserOperations::shared()->openPreplan(preplanGuid, stageGuid, 2, 0);
    return true;
}
