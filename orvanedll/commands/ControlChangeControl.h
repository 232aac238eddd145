#pragma once
// Carries a label's values to the peers. The station where they were set
// already holds them; a station that receives the command takes every
// value of the carried pack but the layer index.
#include "commands/ControlIds.h"
#include "commands/ObjectCommand.h"

class OvControlItem;

namespace CmdImpl::Control {

class ChangeControl : public ObjectCommand
{
public:
    explicit ChangeControl(OvControlItem *control);
    explicit ChangeControl(const OvDataPack &pack);
    void redo() override;
    int type() const override { return ChangeControlId; }
    OvDataPack controlPack() const { return wrappedArgument(1); }
};

} // namespace CmdImpl::Control
