#pragma once
// Removes one label (control item) of the time line from its layer; its
// pack leaves the layer's pack with it.
#include "commands/ControlIds.h"
#include "commands/ObjectCommand.h"

class OvControlItem;

namespace CmdImpl::Control {

class Remove : public ObjectCommand
{
public:
    explicit Remove(const QString &controlGuid);
    explicit Remove(OvControlItem *control);
    explicit Remove(const OvDataPack &pack);
    void redo() override;
    int type() const override { return RemoveId; }
};

} // namespace CmdImpl::Control
