#pragma once
// Hides or shows the mouse pointer over the output screens: writes
// "MouseHiddenOnOutScreen" and posts bus message 1209.
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::GlobalCtrl {

class MouseHiddenOnOutScreen : public GlobalCtrlCommand
{
public:
    explicit MouseHiddenOnOutScreen(bool hidden);
    explicit MouseHiddenOnOutScreen(const OvDataPack &pack);

    void redo() override;
    int type() const override;

    bool hidden() const { return m_hidden; }

private:
    bool m_hidden = false;
};

} // namespace CmdImpl::GlobalCtrl
