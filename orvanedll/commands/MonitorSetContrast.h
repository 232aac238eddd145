#pragma once
// The contrast of every output, in percent (0 to 100).
#include "commands/MonitorCommand.h"

namespace CmdImpl::Monitor {

class SetContrast : public MonitorCommand
{
public:
    explicit SetContrast(int value);
    explicit SetContrast(const OvDataPack &pack);
    void redo() override;
    int type() const override { return SetContrastId; }
    int value() const { return m_value; }

private:
    int m_value{};
};

} // namespace CmdImpl::Monitor
