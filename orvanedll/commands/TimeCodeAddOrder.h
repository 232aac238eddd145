#pragma once
// Appends a time-code order (command 901; first and third peer groups).
// Key: 0 the order record.
#include "commands/OvContentCommand.h"
#include "commands/TimeCodePreplansOrder__.h"

namespace CmdImpl::TimeCodeCommand {

class AddOrder : public OvContentCommand
{
public:
    static constexpr int typeId = 901;

    explicit AddOrder(const TimeCodePreplansOrder__ &order);
    explicit AddOrder(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x05); }

private:
    TimeCodePreplansOrder__ m_value;
};

} // namespace CmdImpl::TimeCodeCommand
