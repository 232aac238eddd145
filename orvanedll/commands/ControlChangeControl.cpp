#include "commands/ControlChangeControl.h"

#include "commands/OvCommandTargets.h"

#include "programs/OvControlItem.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::Control {

namespace {
const OvCMD::CommandRegistration<ChangeControl> changeControlRegistration(ChangeControlId);
}

ChangeControl::ChangeControl(OvControlItem *control)
{
    setArg(0, control ? control->guid() : OvCommandTargets::nullGuid);
    setWrappedArgument(1, control ? control->toPack() : OvDataPack());
    requireObject(0, isControlItem, "control item");
}

ChangeControl::ChangeControl(const OvDataPack &pack) : ObjectCommand(pack, 2)
{
    requireObject(0, isControlItem, "control item");
}

void ChangeControl::redo()
{
    auto *label = OvSafeObject::castGet<OvControlItem>(guidArg(0));
    if (!label)
        return;
    if (!isLocalExecution()) {
        // The item keeps its own GUID: the command named it by that GUID.
        label->applyPack(controlPack());
    }
    sendMessageNow(ChangedMessage, label);
}

} // namespace CmdImpl::Control
