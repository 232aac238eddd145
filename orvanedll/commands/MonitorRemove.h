#pragma once
// Removes the output or screen of the GUID.
#include "commands/MonitorCommand.h"

namespace CmdImpl::Monitor {

class Remove : public MonitorCommand
{
public:
    explicit Remove(const QString &guid);
    explicit Remove(const OvDataPack &pack);
    void redo() override;
    int type() const override { return RemoveId; }

private:
    QString m_guid;
};

} // namespace CmdImpl::Monitor
