#pragma once
// Base of the Monitor commands: outputs and the screens cut from them. They
// change what every output shows, so a peer's is taken only from a station
// that proved the station secret; the command manager then runs it here.
#include "commands/GlobalCtrlCommand.h"
#include "commands/GlobalCtrlIds.h"
#include "commands/MonitorIds.h"

#include <memory>

class OvMonitorItem;
class OvMonitorManager;
struct st_MonitorInfoStru;

namespace CmdImpl::Monitor {

class MonitorCommand : public GlobalCtrl::GlobalCtrlCommand
{
public:
    MonitorCommand(int attributes) : m_attributes(attributes) {}
    MonitorCommand(const OvDataPack &pack, int argumentCount, int attributes)
        : GlobalCtrlCommand(pack, argumentCount), m_attributes(attributes)
    {
    }
    bool canExecute() override;

    // The output or screen of the GUID (either manager's), or null.
    static OvMonitorItem *item(const QString &guid);
    // The manager that lists the record's kind (the W6 one for a W6 record).
    static OvMonitorManager *managerOf(const st_MonitorInfoStru &record);
    // A copy of the record in its own form (a W6 record stays one, so it
    // reaches the W6 manager).
    static std::unique_ptr<st_MonitorInfoStru> copyOf(const st_MonitorInfoStru &record);
    // The same made from the record's own texts and data, moved in.
    static std::unique_ptr<st_MonitorInfoStru> takeOf(st_MonitorInfoStru &&record);
    // The record of argument `index` (W6 form when its pack says "w6").
    std::unique_ptr<st_MonitorInfoStru> recordArg(int index) const;
    void setRecordArg(int index, const st_MonitorInfoStru &record);
    // The same with `guid` written in place of the record's own.
    void setRecordArg(int index, const st_MonitorInfoStru &record, const QString &guid);

protected:
    OvCMD::RemoteCommandAttributes attributes() const override
    {
        return OvCMD::RemoteCommandAttributes(m_attributes);
    }

private:
    int m_attributes;
};

} // namespace CmdImpl::Monitor
