#include "commands/ControlRemove.h"

#include "commands/OvCommandTargets.h"

#include "programs/OvControlItem.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::Control {

namespace {
const OvCMD::CommandRegistration<Remove> removeRegistration(RemoveId);
}

Remove::Remove(const QString &controlGuid)
{
    setArg(0, OvCommandTargets::guidOrNull(controlGuid));
    requireObject(0, isControlItem, "control item");
}

Remove::Remove(OvControlItem *control) : Remove(control ? control->guid() : QString()) {}

Remove::Remove(const OvDataPack &pack) : ObjectCommand(pack, 1)
{
    requireObject(0, isControlItem, "control item");
}

void Remove::redo()
{
    auto *label = OvSafeObject::castGet<OvControlItem>(guidArg(0));
    if (!label)
        return;
    sendMessageNow(RemovingMessage, label);
    OvSafeObject::invalidate(label);
    label->pack().removeFromParent();
    delete label;
}

} // namespace CmdImpl::Control
