#include "commands/ProgramFileModifyEffect.h"

#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<ModifyEffect> modifyEffectRegistration(ModifyEffect::typeId);
}

ModifyEffect::ModifyEffect(const OvDataPack &pack) : OvProgramFileEffectCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_effectType = reader.integer();
    m_params = paramsOfTuples(reader.tupleList(2));
    m_coverText = reader.value();
    takeReadResult(reader);
}

void ModifyEffect::redo()
{
    OvProgramFileItem *file = findFile(m_fileGuid);
    if (rectOf(file))
        modifyEffect(file, m_effectType, m_params, m_coverText.toString());
}

} // namespace CmdImpl::ProgramFile
