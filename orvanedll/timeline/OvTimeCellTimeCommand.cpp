#include "timeline/OvTimeCellTimeCommand.h"

#include "commands/ProgramFileSetPlayProperty.h"

#include "command/OvCommandManager.h"

namespace {
void applyAndTell(const QString &fileGuid, const PLAY_PROPERTY &property)
{
    auto command = std::make_shared<CmdImpl::ProgramFile::SetPlayProperty>(fileGuid, property);
    OvCMD::OvCommandManager *manager = OvCMD::OvCommandManager::instance();
    if (!command->canExecute())
        return;
    manager->relayCommand(command);
    manager->runCommand(command, true);
}
} // namespace

OvTimeCellTimeCommand::OvTimeCellTimeCommand(QList<Edit> edits) : m_edits(std::move(edits))
{
    // The entry itself stays here; each file's command goes to the peers.
    setSyncFlags(0);
}

int OvTimeCellTimeCommand::type() const { return CmdImpl::ProgramFile::SetPlayProperty::typeId; }

void OvTimeCellTimeCommand::redo()
{
    for (const Edit &edit : qAsConst(m_edits))
        applyAndTell(edit.fileGuid, edit.after);
}

void OvTimeCellTimeCommand::undo()
{
    for (const Edit &edit : qAsConst(m_edits))
        applyAndTell(edit.fileGuid, edit.before);
}

OvCMD::RemoteCommandAttributes OvTimeCellTimeCommand::attributes() const
{
    return OvCMD::RemoteCommandAttributes(contentAttributes) | OvCMD::KeepInHistory;
}
