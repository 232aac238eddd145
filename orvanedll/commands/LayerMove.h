#pragma once
// Moves a layer to a new index in its program (past the end: last).
#include "commands/LayerIds.h"
#include "commands/ObjectCommand.h"

class OvProgramLayerItem;

namespace CmdImpl::Layer {

class Move : public ObjectCommand
{
public:
    Move(OvProgramLayerItem *layer, int index);
    explicit Move(const OvDataPack &pack);
    void redo() override;
    int type() const override { return MoveId; }
};

} // namespace CmdImpl::Layer
