#include "commands/MonitorAddScreen.h"

#include "displays/OvMonitorManager.h"

#include "displays/OvMonitorCommands.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<AddScreen> addScreenRegistration(AddScreenId);
const bool addScreenBuilderRegistered = OvMonitorCommands::registerAddScreenBuilder(
    [](const QString &guid, const st_MonitorInfoStru &record) -> OvCMD::CommandPtr {
        return AddScreen::asFromPack(guid, record);
    },
    [](const QString &guid, st_MonitorInfoStru &&record) -> OvCMD::CommandPtr {
        return AddScreen::asFromPack(guid, std::move(record));
    });
}

AddScreen::AddScreen(const QString &guid, const st_MonitorInfoStru &record)
    : MonitorCommand(0x25), m_guid(guid), m_record(copyOf(record))
{
    m_record->guid = guid;
    setArg(0, guid);
    setRecordArg(1, *m_record);
}

// The pack is written only when asked for (the station network, a reader),
// the same as it would be written now.
AddScreen::AddScreen(const QString &guid, std::unique_ptr<st_MonitorInfoStru> record, ReadBack)
    : MonitorCommand(0x25), m_guid(guid), m_record(record->packedCopy()), m_unwritten(std::move(record))
{
    m_record->guid = guid;
    deferArgs();
}

void AddScreen::writeDeferredArgs()
{
    if (!m_unwritten)
        return;
    setArg(0, m_guid);
    setRecordArg(1, *m_unwritten, m_guid);
    m_unwritten.reset();
}

std::shared_ptr<AddScreen> AddScreen::asFromPack(const QString &guid, const st_MonitorInfoStru &record)
{
    return std::make_shared<AddScreen>(guid, copyOf(record), ReadBack{});
}

std::shared_ptr<AddScreen> AddScreen::asFromPack(const QString &guid, st_MonitorInfoStru &&record)
{
    return std::make_shared<AddScreen>(guid, takeOf(std::move(record)), ReadBack{});
}

AddScreen::AddScreen(const OvDataPack &pack)
    : MonitorCommand(pack, 2, 0x25), m_guid(arg(0).toString()), m_record(recordArg(1))
{
    m_record->guid = m_guid;
}

void AddScreen::redo()
{
    m_created = managerOf(*m_record)->addScreen(*m_record);
}

} // namespace CmdImpl::Monitor
