#include "programs/ProgramGroupSeek.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Program {

namespace {

const OvCMD::CommandRegistration<GroupSeek> groupSeekRegistration(ProgramGroupSeekId);

// Backups, slaves and displays, with command sync off too: the master waits
// for those stations to settle either way.
constexpr int groupSeekAttributes = OvCMD::ForwardToGroupA | OvCMD::ForwardToGroupB | OvCMD::ForwardToGroupC
                                    | OvCMD::ForwardWhenSyncDisabled;

} // namespace

GroupSeek::GroupSeek(const QString &programGuid, bool isOutput, qint64 position) : ProgramCommand(programGuid)
{
    args().setValue(ProgramArgs::isOutput, isOutput);
    args().setValue(ProgramArgs::position, position);
}

bool GroupSeek::canExecute()
{
    return ProgramCommand::canExecute() && hasFlag(ProgramArgs::isOutput)
           && hasNumber(ProgramArgs::position, 0, longestTimeMs);
}

void GroupSeek::redo()
{
    if (!isReceived())
        return;
    OvProgramItem *item = program();
    if (item->isOutput() != args().value(ProgramArgs::isOutput).toBool()) {
        qCDebug(lcProgram) << "Group seek for" << item->getName() << "ignored: it is not on that stage here";
        return;
    }
    item->groupSeek(number(ProgramArgs::position));
}

OvCMD::RemoteCommandAttributes GroupSeek::attributes() const
{
    return OvCMD::RemoteCommandAttributes(groupSeekAttributes);
}

} // namespace CmdImpl::Program
