#pragma once
// Time code opened a pre-plan (command 904): its first entry in the order
// in use is highlighted and it becomes the current time-code pre-plan.
// Key: 0 the pre-plan's GUID.
#include "commands/OvContentCommand.h"
#include "commands/TimeCodePreplansOrder__.h"

namespace CmdImpl::TimeCodeCommand {

class CurrentTimeCodePreplanChange : public OvContentCommand
{
public:
    static constexpr int typeId = 904;

    explicit CurrentTimeCodePreplanChange(const QString & value);
    explicit CurrentTimeCodePreplanChange(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x05); }

private:
    QString m_value;
};

} // namespace CmdImpl::TimeCodeCommand
