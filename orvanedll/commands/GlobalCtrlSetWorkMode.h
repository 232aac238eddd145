#pragma once
// Switches between the real output work mode and the pre-edit mode
// ("RealMode"), makes the matching stage current and sends bus message 1107.
// Needs an open project.
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::GlobalCtrl {

class SetWorkMode : public GlobalCtrlCommand
{
public:
    SetWorkMode(bool realMode, bool force);
    explicit SetWorkMode(const OvDataPack &pack);
    bool canExecute() override;
    void redo() override;
    int type() const override;
    bool realMode() const { return m_realMode; }
    bool force() const { return m_force; }
    // The stage the modes make current.
    static QString stageFor(bool realMode, bool w6Mode);

private:
    bool m_realMode = false;
    bool m_force = false;
};

} // namespace CmdImpl::GlobalCtrl
