#include "commands/MonitorModify.h"

#include "displays/OvMonitorItem.h"
#include "project/OvProjectStations.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<Modify> modifyRegistration(ModifyId);
const QString loopback = QStringLiteral("127.0.0.1");

QString machineAddress()
{
    return OvProjectStations::shared()->adapterAddress();
}

// The host whose outputs this station shows as its own: itself on a master
// or display station, the related master on a backup or slave.
QString referenceHost()
{
    OvProjectStations *stations = OvProjectStations::shared();
    if (!stations->hasCore())
        return {};
    const int role = stations->localRole();
    if (role & (GlobalCtrl::MasterRole | GlobalCtrl::DisplayRole))
        return machineAddress();
    if (role & (GlobalCtrl::BackupRole | GlobalCtrl::SlaveRole)) {
        const QStringList masters = stations->relatedConnectionNames(GlobalCtrl::MasterRole);
        if (!masters.isEmpty())
            return stations->nodeAddress(masters.first());
    }
    return {};
}
} // namespace

Modify::Modify(const QString &guid, const st_MonitorInfoStru &record)
    : MonitorCommand(0x25), m_guid(guid), m_record(copyOf(record))
{
    if (m_record->address.isEmpty() || m_record->address == loopback)
        m_record->address = machineAddress();
    setArg(0, guid);
    setRecordArg(1, *m_record);
}

Modify::Modify(const OvDataPack &pack) : MonitorCommand(pack, 2, 0x25), m_guid(arg(0).toString()), m_record(recordArg(1))
{
}

QString Modify::localizeMonitorAddress(const QString &address)
{
    const QString local = machineAddress();
    if (address.isEmpty() || address.contains(local))
        return loopback;
    const QString host = referenceHost();
    const int colon = address.indexOf(QLatin1Char(':'));
    const QString addressHost = colon < 0 ? address : address.left(colon);
    if (!host.isEmpty() && addressHost == host)
        return loopback + (colon < 0 ? QString() : address.mid(colon));
    return address;
}

void Modify::redo()
{
    OvMonitorItem *found = item(m_guid);
    if (!found)
        return;
    std::unique_ptr<st_MonitorInfoStru> copy = recordArg(1);
    if (!copy || args().childCount() == 0)
        copy = copyOf(*m_record);
    copy->guid = m_guid;
    copy->address = localizeMonitorAddress(copy->address);
    found->setInfo(*copy);
    found->setTransform(E_ScreenTransformMode(copy->transform));
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(found, OutputChangedMessage, std::any(found), false);
}

} // namespace CmdImpl::Monitor
