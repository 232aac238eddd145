#include "commands/EffectEffectUpdate.h"

#include "programs/OvProgramFileItem.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::Effect {

namespace {
const OvCMD::CommandRegistration<EffectUpdate> updateRegistration(EffectUpdateId);
}

EffectUpdate::EffectUpdate(const OvDataPack &pack) : ObjectCommand(pack, 3)
{
    requireObject(0, isProgramFile, "program file");
}

void EffectUpdate::redo()
{
    auto *file = OvSafeObject::castGet<OvProgramFileItem>(guidArg(0));
    if (file && arg(1).toInt() == VolumeKind)
        file->notifyChanged(VolumeEffectChanged);
}

} // namespace CmdImpl::Effect
