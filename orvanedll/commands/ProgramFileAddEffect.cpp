#include "commands/ProgramFileAddEffect.h"

#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<AddEffect> addEffectRegistration(AddEffect::typeId);
}

AddEffect::AddEffect(const OvDataPack &pack) : OvProgramFileEffectCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_effectType = reader.integer();
    m_params = paramsOfTuples(reader.tupleList(2));
    takeReadResult(reader);
}

void AddEffect::redo()
{
    OvProgramFileItem *file = findFile(m_fileGuid);
    OvRenderRectBase *rect = rectOf(file);
    if (!rect)
        return;
    QList<RenderEffectParam> params = completeParams(file, m_effectType, m_params, QString());
    OvRenderEffectObj *effect = rect->addRenderEffectObj(m_effectType, std::move(params));
    if (!effect)
        return;
    effect->setEffectEnabled(true);
    announce(file, MsgEffectAdded, m_effectType);
}

} // namespace CmdImpl::ProgramFile
