#pragma once
// Moves a label to another layer.
#include "commands/ControlIds.h"
#include "commands/ObjectCommand.h"

class OvControlItem;
class OvProgramLayerItem;

namespace CmdImpl::Control {

class ChangeLayer : public ObjectCommand
{
public:
    ChangeLayer(OvControlItem *control, OvProgramLayerItem *layer);
    explicit ChangeLayer(const OvDataPack &pack);
    void redo() override;
    int type() const override { return ChangeLayerId; }

private:
    void requireObjects();
};

} // namespace CmdImpl::Control
