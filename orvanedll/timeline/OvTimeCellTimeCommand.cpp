#include "timeline/OvTimeCellTimeCommand.h"

#include "command/OvCommandManager.h"

namespace {
void applyAndTell(const QString &fileGuid, const PLAY_PROPERTY &property)
{
    auto command = std::make_shared<CmdImpl::ProgramFile::SetPlayProperty>(fileGuid, property);
    OvCMD::OvCommandManager *manager = OvCMD::OvCommandManager::instance();
    manager->runCommand(command, true);
    manager->relayCommand(command);
}
} // namespace

OvTimeCellTimeCommand::OvTimeCellTimeCommand(const QString &fileGuid, const PLAY_PROPERTY &before,
                                             const PLAY_PROPERTY &after)
    : SetPlayProperty(fileGuid, after), m_fileGuid(fileGuid), m_before(before), m_after(after)
{
}

void OvTimeCellTimeCommand::redo()
{
    // The manager tells the peers of the first run; a redo from the history
    // tells them itself.
    if (m_ran) {
        applyAndTell(m_fileGuid, m_after);
        return;
    }
    m_ran = true;
    SetPlayProperty::redo();
}

void OvTimeCellTimeCommand::undo() { applyAndTell(m_fileGuid, m_before); }

OvCMD::RemoteCommandAttributes OvTimeCellTimeCommand::attributes() const
{
    return OvCMD::RemoteCommandAttributes(contentAttributes) | OvCMD::KeepInHistory;
}
