#pragma once
// Removes the first time-code order of the GUID (command 902).
// Key: 0 the order's GUID.
#include "commands/OvContentCommand.h"
#include "commands/TimeCodePreplansOrder__.h"

namespace CmdImpl::TimeCodeCommand {

class DeleteOrder : public OvContentCommand
{
public:
    static constexpr int typeId = 902;

    explicit DeleteOrder(const QString & value);
    explicit DeleteOrder(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x05); }

private:
    QString m_value;
};

} // namespace CmdImpl::TimeCodeCommand
