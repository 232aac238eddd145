#pragma once
// Sets the canvas preview mode ("CanvasPreviewMode": 0, 1 or 2) and lets
// every file of the output and pre-edit stages state the mode it wants.
#include "commands/CanvasIds.h"
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::Canvas {

class SetPreviewMode : public GlobalCtrl::GlobalCtrlCommand
{
public:
    explicit SetPreviewMode(int mode);
    explicit SetPreviewMode(const OvDataPack &pack);
    bool canExecute() override;
    void redo() override;
    int type() const override { return SetPreviewModeId; }
    int mode() const { return arg(0).toInt(); }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x21); }
};

} // namespace CmdImpl::Canvas
