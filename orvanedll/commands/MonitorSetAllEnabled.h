#pragma once
// Opens or closes every output and screen.
#include "commands/MonitorCommand.h"

namespace CmdImpl::Monitor {

class SetAllEnabled : public MonitorCommand
{
public:
    explicit SetAllEnabled(bool value);
    explicit SetAllEnabled(const OvDataPack &pack);
    void redo() override;
    int type() const override { return SetAllEnabledId; }
    bool value() const { return m_value; }

private:
    bool m_value{};
};

} // namespace CmdImpl::Monitor
