#pragma once
// Puts the screens in the layer order of the GUID list.
#include "commands/MonitorCommand.h"

#include <QStringList>

namespace CmdImpl::Monitor {

class UpdateScreenLayer : public MonitorCommand
{
public:
    // Screens one command may name.
    // Six outputs each split 99 x 99 (the custom split's largest) stay within it.
    static constexpr int mostScreens = 65536;
    explicit UpdateScreenLayer(const QStringList &guids);
    explicit UpdateScreenLayer(const OvDataPack &pack);
    bool canExecute() override;
    void redo() override;
    int type() const override { return UpdateScreenLayerId; }
    QStringList guids() const { return m_guids; }

private:
    QStringList m_guids;
    bool m_listValid = true;
};

} // namespace CmdImpl::Monitor
