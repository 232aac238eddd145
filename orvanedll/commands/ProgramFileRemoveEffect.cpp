#include "commands/ProgramFileRemoveEffect.h"

#include "commands/ProgramFileAddEffectEx.h"

#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<RemoveEffect> removeEffectRegistration(RemoveEffect::typeId);

// Takes the saved entries of the type out of the file's "Effects", so a
// removed effect does not come back when the project is opened again.
void forgetSavedEffect(OvProgramFileItem *file, int type)
{
    OvDataPack effects = file->pack().child(QStringLiteral("Effects"));
    for (OvDataPack entry : effects.children())
        if (entry.value(QStringLiteral("type")).toInt() == type)
            entry.removeFromParent();
}
} // namespace

RemoveEffect::RemoveEffect(const QString &fileGuid, int effectType) : m_fileGuid(fileGuid), m_effectType(effectType)
{
    argWriter().text(m_fileGuid).integer(m_effectType);
}

RemoveEffect::RemoveEffect(const OvDataPack &pack) : OvProgramFileEffectCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_effectType = reader.integer();
    takeReadResult(reader);
}

void RemoveEffect::redo()
{
    OvProgramFileItem *file = findFile(m_fileGuid);
    OvRenderRectBase *rect = rectOf(file);
    if (!rect)
        return;
    if (m_undone) {
        // A redo from the history runs here alone, as its undo did: the
        // peers get the removal again.
        m_undone = false;
        OvCMD::OvCommandManager::instance()->relayCommand(std::make_shared<RemoveEffect>(m_fileGuid, m_effectType));
    }
    m_removed = OvDataPack();
    if (OvRenderEffectObj *effect = rect->renderEffectObj(m_effectType)) {
        m_removed = OvProgramFileEffects::effectPackOf(m_effectType, effect->getParams());
        m_removed.setValue(QStringLiteral("enable"), effect->getEffectEnabled());
    }
    forgetSavedEffect(file, m_effectType);
    rect->removeRenderEffectObj(m_effectType);
    announce(file, MsgEffectRemoved, m_effectType);
}

void RemoveEffect::undo()
{
    if (!m_removed.isValid())
        return;
    m_undone = true;
    auto add = std::make_shared<AddEffectEx>(m_fileGuid, m_removed);
    // The add does nothing for a file that is gone, and so must the peers.
    if (!rectOf(findFile(m_fileGuid)) || !OvCMD::executeCommand(add).executed) {
        qCWarning(lcOrvane) << "RemoveEffect: the undo could not give effect" << m_effectType << "back to"
                            << m_fileGuid;
        return;
    }
    // An undo runs on this station alone: the peers get the add itself.
    OvCMD::OvCommandManager::instance()->relayCommand(add);
}

OvCMD::RemoteCommandAttributes RemoveEffect::attributes() const
{
    // A removal received from a peer is that station's operator's to undo.
    const OvCMD::RemoteCommandAttributes shared = OvProgramFileEffectCommand::attributes();
    return isReceived() ? shared : shared | OvCMD::KeepInHistory;
}

} // namespace CmdImpl::ProgramFile
