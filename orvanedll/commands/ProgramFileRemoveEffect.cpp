#include "commands/ProgramFileRemoveEffect.h"

#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<RemoveEffect> removeEffectRegistration(RemoveEffect::typeId);
}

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
    rect->removeRenderEffectObj(m_effectType);
    announce(file, MsgEffectRemoved, m_effectType);
}

} // namespace CmdImpl::ProgramFile
