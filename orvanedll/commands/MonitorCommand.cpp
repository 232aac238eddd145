#include "commands/MonitorCommand.h"

#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/W6MonitorManager.h"
#include "shell/st_MonitorInfoStru.h"

#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::Monitor {

bool MonitorCommand::canExecute()
{
    if (isReceived() && !origin().proven) {
        qCWarning(lcOrvane).noquote() << "Monitor command" << type() << "from" << originText()
                                      << "refused: the peer has not proved the station secret";
        return false;
    }
    return GlobalCtrlCommand::canExecute();
}

OvMonitorItem *MonitorCommand::item(const QString &guid)
{
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMonitorItem>(guid);
}

OvMonitorManager *MonitorCommand::managerOf(const st_MonitorInfoStru &record)
{
    if (dynamic_cast<const st_W6MonitorInfoStru *>(&record))
        return W6MonitorManager::instance();
    return OvMonitorManager::instance();
}

std::unique_ptr<st_MonitorInfoStru> MonitorCommand::copyOf(const st_MonitorInfoStru &record)
{
    if (const auto *w6 = dynamic_cast<const st_W6MonitorInfoStru *>(&record))
        return std::make_unique<st_W6MonitorInfoStru>(*w6);
    return std::make_unique<st_MonitorInfoStru>(record);
}

std::unique_ptr<st_MonitorInfoStru> MonitorCommand::takeOf(st_MonitorInfoStru &&record)
{
    if (auto *w6 = dynamic_cast<st_W6MonitorInfoStru *>(&record))
        return std::make_unique<st_W6MonitorInfoStru>(std::move(*w6));
    return std::make_unique<st_MonitorInfoStru>(std::move(record));
}

std::unique_ptr<st_MonitorInfoStru> MonitorCommand::recordArg(int index) const
{
    const OvDataPack fields = OvContentArgReader(args(), index).record();
    std::unique_ptr<st_MonitorInfoStru> record;
    if (fields.value(QStringLiteral("w6")).toBool())
        record = std::make_unique<st_W6MonitorInfoStru>();
    else
        record = std::make_unique<st_MonitorInfoStru>();
    if (fields.isValid() && !fields.isEmpty())
        record->fromPack(fields);
    return record;
}

void MonitorCommand::setRecordArg(int index, const st_MonitorInfoStru &record)
{
    setRecordArg(index, record, record.guid);
}

void MonitorCommand::setRecordArg(int index, const st_MonitorInfoStru &record, const QString &guid)
{
    OvDataPack fields;
    record.toPack(fields);
    fields.setValue(QStringLiteral("guid"), guid);
    if (dynamic_cast<const st_W6MonitorInfoStru *>(&record))
        fields.setValue(QStringLiteral("w6"), true);
    OvContentArgWriter(args(), index).record(fields);
}

} // namespace CmdImpl::Monitor
