#include "commands/OvMediaLibraryCommands.h"

#include "commands/MediaAddGroup.h"
#include "commands/MediaRemove.h"

#include "command/OvCommandManager.h"

namespace {

OvMediaLibraryCommands *installedRunner()
{
    static OvMediaLibraryCommands runner;
    OvMediaCommands::install(&runner);
    return &runner;
}

OvMediaLibraryCommands *const runnerAtLoad = installedRunner();

} // namespace

bool OvMediaLibraryCommands::runLocalOrShared(const OvCMD::CommandPtr &command, int flags)
{
    command->setSyncFlags(flags & OvCMD::SyncFromPeer ? 0 : flags);
    return OvCMD::executeCommand(command).executed;
}

bool OvMediaLibraryCommands::remove(const QString &mediaGuid)
{
    auto command = std::make_shared<CmdImpl::Media::Remove>(mediaGuid);
    return runLocalOrShared(command, defaultSyncFlags) && command->removed();
}

OvMediaGroup *OvMediaLibraryCommands::addGroup(const QString &guid, const QString &name, int groupType,
                                               const QString &parentGuid, int index, int flags)
{
    auto command = std::make_shared<CmdImpl::Media::AddGroup>(guid, name, groupType, parentGuid, index, false, true);
    return runLocalOrShared(command, flags) ? command->result() : nullptr;
}
