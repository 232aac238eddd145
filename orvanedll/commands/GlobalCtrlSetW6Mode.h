#pragma once
// Switches the W6 device mode ("W6Mode"), makes the matching stage current,
// shows its last program's canvas and sends bus message 1108.
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::GlobalCtrl {

class SetW6Mode : public GlobalCtrlCommand
{
public:
    SetW6Mode(bool w6Mode, bool force);
    explicit SetW6Mode(const OvDataPack &pack);
    void redo() override;
    int type() const override;
    bool w6Mode() const { return m_w6Mode; }
    bool force() const { return m_force; }

private:
    bool m_w6Mode = false;
    bool m_force = false;
};

} // namespace CmdImpl::GlobalCtrl
