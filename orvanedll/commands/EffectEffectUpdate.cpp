#include "commands/EffectEffectUpdate.h"

#include "commands/OvCommandTargets.h"
#include "commands/OvTimeLineEffects.h"

#include "programs/OvProgramFileItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::Effect {

namespace {
const OvCMD::CommandRegistration<EffectUpdate> updateRegistration(EffectUpdateId);
}

EffectUpdate::EffectUpdate(OvProgramFileItem *file, int kind, const OvDataPack &effectItem)
{
    setArg(0, file ? file->guid() : OvCommandTargets::nullGuid);
    setArg(1, kind);
    setWrappedArgument(2, effectItem);
    requireObject(0, isProgramFile, "program file");
}

EffectUpdate::EffectUpdate(const OvDataPack &pack) : ObjectCommand(pack, 3)
{
    requireObject(0, isProgramFile, "program file");
}

void EffectUpdate::redo()
{
    auto *file = OvSafeObject::castGet<OvProgramFileItem>(guidArg(0));
    if (!file) {
        qCInfo(lcOrvane).noquote() << "Command" << type() << "from" << originText() << "skipped: no program file";
        return;
    }
    const int kind = arg(1).toInt();
    if (OvTimeLineEffects::instance()->updateEffect(file, kind, effectPack()) && kind == VolumeKind)
        file->notifyChanged(VolumeEffectChanged);
}

} // namespace CmdImpl::Effect
