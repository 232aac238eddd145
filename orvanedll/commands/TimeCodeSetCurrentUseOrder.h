#pragma once
// Chooses the time-code order in use by its position (command 905; -1 or a
// position out of range for none). The manager takes it on every station,
// with or without the time-code panel; the panel marks it and shows its
// page. Key: 0 the position.
#include "commands/OvContentCommand.h"
#include "commands/TimeCodePreplansOrder__.h"

namespace CmdImpl::TimeCodeCommand {

class SetCurrentUseOrder : public OvContentCommand
{
public:
    static constexpr int typeId = 905;

    explicit SetCurrentUseOrder(int  value);
    explicit SetCurrentUseOrder(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x05); }

private:
    int m_value = -1;
};

} // namespace CmdImpl::TimeCodeCommand
