#pragma once
// Quit as stations tell it each other: it changes nothing where it runs.
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::GlobalCtrl {

class Quit : public GlobalCtrlCommand
{
public:
    Quit();
    explicit Quit(const OvDataPack &pack);
    void redo() override;
    int type() const override;
protected:
    OvCMD::RemoteCommandAttributes attributes() const override;
};

} // namespace CmdImpl::GlobalCtrl
