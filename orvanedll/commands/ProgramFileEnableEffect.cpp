#include "commands/ProgramFileEnableEffect.h"

#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<EnableEffect> enableEffectRegistration(EnableEffect::typeId);
}

EnableEffect::EnableEffect(const QString &fileGuid, int effectType, bool enabled)
    : m_fileGuid(fileGuid), m_effectType(effectType), m_enabled(enabled)
{
    argWriter().text(m_fileGuid).integer(m_effectType).boolean(m_enabled);
}

EnableEffect::EnableEffect(const OvDataPack &pack) : OvProgramFileEffectCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_effectType = reader.integer();
    m_enabled = reader.boolean();
    takeReadResult(reader);
}

void EnableEffect::redo()
{
    OvProgramFileItem *file = findFile(m_fileGuid);
    OvRenderRectBase *rect = rectOf(file);
    if (!rect)
        return;
    rect->setRenderEffectEnabled(m_effectType, m_enabled);
    announce(file, MsgEffectChanged, m_effectType);
}

} // namespace CmdImpl::ProgramFile
