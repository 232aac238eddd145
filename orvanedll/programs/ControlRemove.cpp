#include "programs/ControlRemove.h"

#include "programs/OvControlItem.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::Control {

namespace {

const OvCMD::CommandRegistration<Remove> removeRegistration(RemoveId);
const QString controlKey = QStringLiteral("_key0");

} // namespace

Remove::Remove(const QString &controlGuid)
{
    args().setValue(controlKey, controlGuid);
}

bool Remove::canExecute()
{
    return control() != nullptr;
}

void Remove::redo()
{
    OvControlItem *label = control();
    label->pack().removeFromParent();
    delete label;
}

OvControlItem *Remove::control() const
{
    const QString guid = args().valueText(controlKey);
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvControlItem>(guid);
}

} // namespace CmdImpl::Control
