#include "programs/OvProgramCommands.h"
#include "media/OvMediaItemBase.h"
#include "media/OvOfficePages.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvGuid.h"

#include "shell/OvUserOperations.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramManager.h"
#include "programs/ProgramCommand.h"
#include "programs/ProgramCommandIds.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "command/OvStationNetwork.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <climits>
#include <memory>

using CmdImpl::ProgramCommand;

namespace {

// The content commands' builders make these from "_key0", "_key1", ...; a
// build without them logs what was not done.
OvCMD::CommandPtr buildContentCommand(int typeId, const QVariantList &arguments, const char *what)
{
    OvDataPack args;
    for (int index = 0; index < arguments.size(); ++index)
        args.setValue(OvDataPack::positionalKey(index), arguments.at(index));
    OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    if (!command)
        qCWarning(lcProgram) << "No command" << typeId << "in this build:" << what << "not done";
    return command;
}

} // namespace

void OvProgramCommands::setDuration(OvProgramItem *program, qint64 milliseconds)
{
    if (!program || !OvSafeObjectRegistry::instance()->isAlive(program))
        return;
    const QVariant duration = milliseconds >= INT_MIN && milliseconds <= INT_MAX ? QVariant(int(milliseconds))
                                                                                 : QVariant(qlonglong(milliseconds));
    if (OvCMD::CommandPtr command =
            buildContentCommand(CmdImpl::ProgramSetDurationId, {program->guid(), duration}, "program duration"))
        OvCMD::executeCommand(command);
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
    if (OvCMD::CommandPtr command =
            buildContentCommand(CmdImpl::ProgramFileSeekId, {file->guid(), qlonglong(position)}, "file seek"))
        ProgramCommand::executeLocally(command);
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

OvCMD::CommandPtr OvProgramCommands::openPreplanCommand(const QString &preplanGuid, const QString &stageGuid, bool play)
{
    // The open-pre-plan command's arguments: pre-plan, new GUID, an empty
    // GUID map (a list child), stage, the pre-plan's name and positions, the
    // open mode and the play flag. A slave's command looks its pre-plan up
    // again by name or position, so those are the pre-plan's own: it finds
    // the same one.
    constexpr int openPreplanId = 1101;
    const auto key = &OvDataPack::positionalKey;
    const auto *prePlan = preplanGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaItemBase>(preplanGuid);
    const OvMediaNode *group = prePlan ? prePlan->parent() : nullptr;
    const bool placed = group && group->parent();
    OvDataPack pack;
    pack.setValue(key(0), preplanGuid);
    pack.setValue(key(1), createGuid());
    pack.setValue(key(2), pack.childCount());
    pack.appendChild(OvDataPack());
    pack.setValue(key(3), stageGuid);
    pack.setValue(key(4), placed ? prePlan->name() : QString());
    pack.setValue(key(5), placed ? group->indexInParent() : 0);
    pack.setValue(key(6), placed ? prePlan->indexInParent() : 0);
    pack.setValue(key(7), play ? 1 : 0);
    pack.setValue(key(8), play);
    return OvCMD::createCommand(openPreplanId, pack);
}

bool OvProgramCommands::openPreplanHere(const QString &preplanGuid, const QString &stageGuid, bool play)
{
    OvCMD::CommandPtr command = openPreplanCommand(preplanGuid, stageGuid, play);
    if (!command) {
        qCWarning(lcProgram) << "Opening the master's pre-plan" << preplanGuid << "needs the open-pre-plan command,"
                             << "which this build does not have";
        return false;
    }
    command->setSyncFlags(0);
    return OvCMD::executeCommand(command).executed;
}

void OvProgramCommands::changeOfficePage(OvProgramFileItem *file, int pageIndex, bool hereOnly)
{
    OvMediaItemBase *media = file ? file->mediaItem() : nullptr;
    auto *pages = dynamic_cast<OvOfficePages *>(media);
    if (!pages)
        return;
    OvCMD::CommandPtr command =
        buildContentCommand(CmdImpl::OfficeChangePageId, {media->safeId(), pageIndex}, "office page");
    if (!command) {
        pages->changePage(pageIndex);
        return;
    }
    if (hereOnly)
        command->setSyncFlags(0);
    OvCMD::executeCommand(command);
}

bool OvProgramCommands::openPreplan(const QString &preplanGuid, const QString &stageGuid)
{
    // Fade 2; the facade makes it a cut on the pre-edit stage. This
    // station only: every station sees the file end.
    OvUserOperations::shared()->openPreplan(preplanGuid, stageGuid, 2, 1);
    return true;
}
