#include "commands/LayerRemove.h"

#include "commands/OvCommandTargets.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Layer {

namespace {
const OvCMD::CommandRegistration<Remove> removeRegistration(RemoveId);
}

Remove::Remove(OvProgramLayerItem *layer)
{
    setArg(0, layer ? layer->guid() : OvCommandTargets::nullGuid);
    requireObject(0, isLayer, "layer");
}

Remove::Remove(const OvDataPack &pack) : ObjectCommand(pack, 1)
{
    requireObject(0, isLayer, "layer");
}

void Remove::redo()
{
    OvProgramLayerItem *layer = OvCommandTargets::layer(guidArg(0));
    if (layer && layer->program())
        layer->program()->deleteLayer(layer);
}

} // namespace CmdImpl::Layer
