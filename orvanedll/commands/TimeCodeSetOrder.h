#pragma once
// Replaces the first time-code order of the record's GUID (command 903):
// name, GUID and entries. Key: 0 the order record.
#include "commands/OvContentCommand.h"
#include "commands/TimeCodePreplansOrder__.h"

namespace CmdImpl::TimeCodeCommand {

class SetOrder : public OvContentCommand
{
public:
    static constexpr int typeId = 903;

    explicit SetOrder(const TimeCodePreplansOrder__ & value);
    explicit SetOrder(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x05); }

private:
    TimeCodePreplansOrder__ m_value;
};

} // namespace CmdImpl::TimeCodeCommand
