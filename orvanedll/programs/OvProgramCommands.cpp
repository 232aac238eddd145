#include "programs/OvProgramCommands.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "programs/OvProgramLog.h"

#include "programs/GlobalCtrlPlayPause.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/ProgramFileSeek.h"
#include "programs/ProgramGroupSeek.h"
#include "programs/ProgramPlayPauseEx.h"
#include "programs/ProgramSeek.h"
#include "programs/ProgramSetDuration.h"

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

void OvProgramCommands::pauseProgram(OvProgramItem *program, qint64 clock)
{
    ProgramCommand::executeLocally(std::make_shared<CmdImpl::GlobalCtrl::PlayPause>(program->guid(), false, clock));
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

bool OvProgramCommands::openPreplan(const QString &preplanGuid, const QString &stageGuid)
{
    // CmdImpl::UserCommand::OpenPreplan, built by the user-operation area
    // when it is part of the build.
    constexpr int openPreplanId = 1101;
    OvDataPack args;
    args.setValue(QStringLiteral("preplanId"), preplanGuid);
    args.setValue(QStringLiteral("stageGuid"), stageGuid);
    args.setValue(QStringLiteral("fade"), 2);
    OvCMD::CommandPtr command = OvCMD::createCommand(openPreplanId, args);
    if (!command) {
        qCWarning(lcProgram, "pre-plan %s is not opened at a file's end: the open-pre-plan command is not built",
                  qUtf8Printable(preplanGuid));
        return false;
    }
    OvCMD::postCommand(command);
    return true;
}
