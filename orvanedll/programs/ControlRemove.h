#pragma once
// Removes one label (control item) of the time line from its layer, named by
// the label's GUID ("_key0"); refused when no such label lives. The label's
// pack leaves the layer's pack with it. Nothing to undo.
#include "command/OvCommandBase.h"

class OvControlItem;

namespace CmdImpl::Control {

enum { RemoveId = 329 };

class Remove : public OvCMD::OvCommandBase
{
public:
    explicit Remove(const QString &controlGuid);
    explicit Remove(const OvDataPack &pack) : OvCommandBase(pack) {}
    bool canExecute() override;
    void redo() override;
    void undo() override {}
    int type() const override { return RemoveId; }

private:
    OvControlItem *control() const;
};

} // namespace CmdImpl::Control
