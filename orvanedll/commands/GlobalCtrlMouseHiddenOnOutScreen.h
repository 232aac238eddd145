#pragma once
// Hides or shows the mouse pointer over the output screens: writes
// "MouseHiddenOnOutScreen" and posts bus message 1209.
#include "command/OvCommandBase.h"

namespace CmdImpl::GlobalCtrl {

class MouseHiddenOnOutScreen : public OvCMD::OvCommandBase
{
public:
    explicit MouseHiddenOnOutScreen(bool hidden);
    explicit MouseHiddenOnOutScreen(const OvDataPack &pack);

    void redo() override;
    void undo() override {}
    int type() const override;

    bool hidden() const { return m_hidden; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    bool m_hidden = false;
};

} // namespace CmdImpl::GlobalCtrl
