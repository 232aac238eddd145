#pragma once
// First half of a black switch: before the output goes black, keeps the
// current mute state for the end of the black-out.
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::GlobalCtrl {

class BlackScreenBegin : public GlobalCtrlCommand
{
public:
    explicit BlackScreenBegin(bool black);
    explicit BlackScreenBegin(const OvDataPack &pack);
    void redo() override;
    int type() const override;
    bool black() const { return m_black; }

private:
    bool m_black = false;
};

} // namespace CmdImpl::GlobalCtrl
