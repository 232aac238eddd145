#pragma once
// Applies a new record to an output or screen. The sender names its own
// machine in an empty or loopback "address", so the stations that receive
// it know whose output it is; each station turns the address back into
// "127.0.0.1" where it means this machine (or, on a backup or slave, the
// related master) before applying it.
#include "commands/MonitorCommand.h"

#include "shell/st_MonitorInfoStru.h"

namespace CmdImpl::Monitor {

class Modify : public MonitorCommand
{
public:
    Modify(const QString &guid, const st_MonitorInfoStru &record);
    explicit Modify(const OvDataPack &pack);
    void redo() override;
    int type() const override { return ModifyId; }
    const st_MonitorInfoStru &record() const { return *m_record; }

    // The record's address as this station reads it.
    static QString localizeMonitorAddress(const QString &address);

private:
    QString m_guid;
    std::unique_ptr<st_MonitorInfoStru> m_record;
};

} // namespace CmdImpl::Monitor
