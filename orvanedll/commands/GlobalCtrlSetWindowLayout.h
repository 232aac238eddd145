#pragma once
// Saves the main window's layout through a settings command ("WindowLayout").
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::GlobalCtrl {

class SetWindowLayout : public GlobalCtrlCommand
{
public:
    explicit SetWindowLayout(const QString &layout);
    explicit SetWindowLayout(const OvDataPack &pack);
    void redo() override;
    int type() const override;
    const QString &layout() const { return m_layout; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    QString m_layout;
};

} // namespace CmdImpl::GlobalCtrl
