#include "commands/LayerMove.h"

#include "commands/OvCommandTargets.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"

#include <utility>

namespace CmdImpl::Layer {

namespace {
const OvCMD::CommandRegistration<Move> moveRegistration(MoveId);
}

Move::Move(OvProgramLayerItem *layer, int index)
{
    setArg(0, layer ? layer->guid() : OvCommandTargets::nullGuid);
    setArg(1, index);
    requireObject(0, isLayer, "layer");
}

Move::Move(const OvDataPack &pack) : ObjectCommand(pack, 2)
{
    requireObject(0, isLayer, "layer");
}

void Move::redo()
{
    OvProgramLayerItem *layer = OvCommandTargets::layer(guidArg(0));
    if (!layer || !layer->program())
        return;
    const int index = arg(1).toInt();
    layer->program()->changeLayer(layer, index);
    sendMessageNow(MovedMessage, std::pair<OvProgramLayerItem *, int>(layer, index));
}

} // namespace CmdImpl::Layer
