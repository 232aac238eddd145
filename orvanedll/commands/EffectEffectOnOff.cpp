#include "commands/EffectEffectOnOff.h"

#include "commands/OvCommandTargets.h"
#include "commands/OvTimeLineEffects.h"

#include "programs/OvProgramFileItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::Effect {

namespace {
const OvCMD::CommandRegistration<EffectOnOff> onOffRegistration(EffectOnOffId);
}

EffectOnOff::EffectOnOff(OvProgramFileItem *file, int kind, bool on)
{
    setArg(0, file ? file->guid() : OvCommandTargets::nullGuid);
    setArg(1, kind);
    setArg(2, on);
    requireObject(0, isProgramFile, "program file");
}

EffectOnOff::EffectOnOff(const OvDataPack &pack) : ObjectCommand(pack, 3)
{
    requireObject(0, isProgramFile, "program file");
}

void EffectOnOff::redo()
{
    auto *file = OvSafeObject::castGet<OvProgramFileItem>(guidArg(0));
    if (!file) {
        qCInfo(lcOrvane).noquote() << "Command" << type() << "from" << originText() << "skipped: no program file";
        return;
    }
    // The key-frame side checks the kind and records a volume change.
    OvTimeLineEffects::instance()->switchEffect(file, arg(1).toInt(), arg(2).toBool());
}

} // namespace CmdImpl::Effect
