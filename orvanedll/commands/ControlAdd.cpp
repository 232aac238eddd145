#include "commands/ControlAdd.h"

#include "commands/OvCommandTargets.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvGuid.h"

namespace CmdImpl::Control {

namespace {
const OvCMD::CommandRegistration<Add> addRegistration(AddId);
}

Add::Add(OvProgramLayerItem *layer, int controlType, int offsetTime)
{
    setArg(0, layer ? layer->guid() : OvCommandTargets::nullGuid);
    setArg(1, createGuid());
    setArg(2, controlType);
    setArg(3, offsetTime);
    setArg(4, QString());
    requireObject(0, isLayer, "layer");
}

Add::Add(const OvDataPack &pack) : ObjectCommand(pack, 5)
{
    requireObject(0, isLayer, "layer");
}

void Add::redo()
{
    // A label needs a layer to live on.
    OvProgramLayerItem *layer = OvCommandTargets::layer(guidArg(0));
    if (!layer)
        return;
    auto *item = new OvControlItem(arg(2).toInt(), arg(3).toInt(), arg(4).toString());
    item->setSafeId(guidArg(1));
    item->attachToLayer(layer);
    sendMessageNow(AddedMessage, item);
}

} // namespace CmdImpl::Control
