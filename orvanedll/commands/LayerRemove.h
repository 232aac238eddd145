#pragma once
// Removes a layer from its program.
#include "commands/LayerIds.h"
#include "commands/ObjectCommand.h"

class OvProgramLayerItem;

namespace CmdImpl::Layer {

class Remove : public ObjectCommand
{
public:
    explicit Remove(OvProgramLayerItem *layer);
    explicit Remove(const OvDataPack &pack);
    void redo() override;
    int type() const override { return RemoveId; }
};

} // namespace CmdImpl::Layer
