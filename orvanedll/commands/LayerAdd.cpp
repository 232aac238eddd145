#include "commands/LayerAdd.h"

#include "commands/OvCommandTargets.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::Layer {

namespace {
const OvCMD::CommandRegistration<Add> addRegistration(AddId);
}

Add::Add(OvProgramItem *program, int index)
{
    setArg(0, createGuid());
    setArg(1, program ? program->guid() : OvCommandTargets::nullGuid);
    setArg(2, program ? program->uniqueLayerName() : QString());
    setArg(3, index);
    requireProgram();
}

Add::Add(const OvDataPack &pack) : ObjectCommand(pack, 4)
{
    requireProgram();
}

void Add::requireProgram()
{
    requireObject(1, isProgram, "program");
}

void Add::redo()
{
    // A command naming no program has nowhere to put the layer.
    auto *program = OvSafeObject::castGet<OvProgramItem>(guidArg(1));
    if (!program)
        return;
    m_created = program->addLayer(guidArg(0), arg(2).toString(), arg(3).toInt()).get();
}

} // namespace CmdImpl::Layer
