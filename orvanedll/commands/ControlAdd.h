#pragma once
// Puts a new label (jump, pause, stop or play) on a layer at a time of the
// program's time line. Its GUID is chosen where the command is made, so
// every station makes the same label; its name starts empty.
#include "commands/ControlIds.h"
#include "commands/ObjectCommand.h"

class OvProgramLayerItem;

namespace CmdImpl::Control {

class Add : public ObjectCommand
{
public:
    Add(OvProgramLayerItem *layer, int controlType, int offsetTime);
    explicit Add(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AddId; }
    QString controlGuid() const { return guidArg(1); }
};

} // namespace CmdImpl::Control
