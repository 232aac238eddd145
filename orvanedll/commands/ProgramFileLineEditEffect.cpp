#include "commands/ProgramFileLineEditEffect.h"

#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<LineEditEffect> lineEditEffectRegistration(LineEditEffect::typeId);
}

LineEditEffect::LineEditEffect(const QString &fileGuid, int effectType, bool on)
    : m_fileGuid(fileGuid), m_effectType(effectType), m_on(on)
{
    argWriter().text(m_fileGuid).integer(m_effectType).boolean(m_on);
}

LineEditEffect::LineEditEffect(const OvDataPack &pack) : OvProgramFileEffectCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_effectType = reader.integer();
    m_on = reader.boolean();
    takeReadResult(reader);
}

void LineEditEffect::redo()
{
    OvProgramFileItem *file = findFile(m_fileGuid);
    OvRenderRectBase *rect = rectOf(file);
    if (!rect)
        return;
    rect->setRenderEffectLineEdit(m_effectType, m_on);
    announce(file, MsgEffectChanged, m_effectType);
}

} // namespace CmdImpl::ProgramFile
