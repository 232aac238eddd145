#include "timeline/OvKeyFrameEditCommand.h"

#include "commands/EffectEffectOnOff.h"

#include "programs/OvProgramFileItem.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvSafeObject.h"

namespace {

void tell(const OvCMD::CommandPtr &command, bool here)
{
    if (!command->canExecute())
        return;
    OvCMD::OvCommandManager *manager = OvCMD::OvCommandManager::instance();
    manager->relayCommand(command);
    if (here)
        manager->runCommand(command, true);
}

} // namespace

OvKeyFrameEditCommand::OvKeyFrameEditCommand(OvProgramFileItem *file, QList<Edit> edits)
    : EffectUpdate(file, edits.value(0).kind, edits.value(0).after), m_fileGuid(file ? file->guid() : QString()),
      m_edits(std::move(edits))
{
}

void OvKeyFrameEditCommand::redo()
{
    auto *file = OvSafeObject::castGet<OvProgramFileItem>(m_fileGuid);
    const bool first = m_shown;
    m_shown = false;
    if (!file)
        return;
    for (int i = first ? 1 : 0; i < m_edits.size(); ++i) {
        const Edit &edit = m_edits.at(i);
        tell(std::make_shared<CmdImpl::Effect::EffectUpdate>(file, edit.kind, edit.after.clone()), !first);
    }
}

void OvKeyFrameEditCommand::undo()
{
    auto *file = OvSafeObject::castGet<OvProgramFileItem>(m_fileGuid);
    if (!file)
        return;
    for (auto edit = m_edits.crbegin(); edit != m_edits.crend(); ++edit) {
        if (edit->before.isValid())
            tell(std::make_shared<CmdImpl::Effect::EffectUpdate>(file, edit->kind, edit->before.clone()), true);
        else
            tell(std::make_shared<CmdImpl::Effect::EffectOnOff>(file, edit->kind, false), true);
    }
}

OvCMD::RemoteCommandAttributes OvKeyFrameEditCommand::attributes() const
{
    return EffectUpdate::attributes() | OvCMD::KeepInHistory;
}
