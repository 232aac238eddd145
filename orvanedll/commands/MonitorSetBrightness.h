#pragma once
// The brightness of every output, in percent (0 to 100).
#include "commands/MonitorCommand.h"

namespace CmdImpl::Monitor {

class SetBrightness : public MonitorCommand
{
public:
    explicit SetBrightness(int value);
    explicit SetBrightness(const OvDataPack &pack);
    void redo() override;
    int type() const override { return SetBrightnessId; }
    int value() const { return m_value; }

private:
    int m_value{};
};

} // namespace CmdImpl::Monitor
