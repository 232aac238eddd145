#include "commands/ControlChangeLayer.h"

#include "commands/OvCommandTargets.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvSafeObject.h"

#include <utility>

namespace CmdImpl::Control {

namespace {
const OvCMD::CommandRegistration<ChangeLayer> changeLayerRegistration(ChangeLayerId);
}

ChangeLayer::ChangeLayer(OvControlItem *control, OvProgramLayerItem *layer)
{
    setArg(0, control ? control->guid() : OvCommandTargets::nullGuid);
    setArg(1, layer ? layer->guid() : OvCommandTargets::nullGuid);
    requireObjects();
}

ChangeLayer::ChangeLayer(const OvDataPack &pack) : ObjectCommand(pack, 2)
{
    requireObjects();
}

void ChangeLayer::requireObjects()
{
    requireObject(0, isControlItem, "control item");
    requireObject(1, isLayer, "layer");
}

void ChangeLayer::redo()
{
    auto *label = OvSafeObject::castGet<OvControlItem>(guidArg(0));
    if (!label)
        return;
    OvProgramLayerItem *previous = label->layer();
    label->moveToLayer(OvCommandTargets::layer(guidArg(1)));
    sendMessageNow(LayerChangedMessage, std::pair<OvControlItem *, OvProgramLayerItem *>(label, previous));
}

} // namespace CmdImpl::Control
