// The output manager between stations: what this station publishes of its
// graphics outputs ("RemoteMonitors"), the table of what the peers publish,
// the display-end relations of a master, and the bus messages that drive
// them. Peer data is taken only from connections that proved the station
// secret, from station addresses, and in bounded lists.
#include "displays/OvMonitorManager.h"

#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorItem.h"
#include "displays/W6MonitorManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvShellMessageIds.h"
#include "shell/st_MonitorInfoStru.h"

#include <QLoggingCategory>
#include <QTimer>

#include <tuple>
#include <utility>

Q_LOGGING_CATEGORY(lcMonitorStations, "orvane.displays.stations")

namespace {

const QString remoteMonitorsName = QStringLiteral("RemoteMonitors");

const QList<st_MonitorInfoStru> &noRecords()
{
    static const QList<st_MonitorInfoStru> empty;
    return empty;
}

OvSDNetwork *network()
{
    return OvSDNetwork::shared();
}

} // namespace

void OvMonitorManager::subscribeStationMessages()
{
    for (int id : {int(OvShellMsg::ProjectOpen), int(OvShellMsg::ProjectClosed), OvMonitorCommands::outputModifiedMessage,
                   int(OvSDNetwork::NetworkStarted), int(OvSDNetwork::NodeRecordArrived),
                   int(OvSDNetwork::NodeDataArrived)})
        OvMsgEngine::instance()->subscribe(this, id);
}

OvDataPack OvMonitorManager::localOutputsPack() const
{
    OvDataPack pack;
    for (const st_MonitorInfoStru &record : localOutputInfos()) {
        OvDataPack child;
        record.toPack(child);
        pack.appendChild(child);
    }
    return pack;
}

QByteArray OvMonitorManager::remoteMonitorsAnswer(const OvCMD::CommandOrigin &origin) const
{
    if (!origin.proven) {
        qCWarning(lcMonitorStations) << "request for the outputs from" << origin.address
                                     << "refused: the peer did not prove the station secret";
        return {};
    }
    return OvDataPack::toByteArray(localOutputsPack());
}

void OvMonitorManager::publishLocalOutputs()
{
    network()->publishNodeData(remoteMonitorsName, localOutputsPack());
}

QStringList OvMonitorManager::remoteAddresses() const
{
    QStringList addresses;
    for (OvMonitorItem *output : monitors())
        if (output->isRemote())
            addresses.append(output->getInfo().address);
    return addresses;
}

const QList<st_MonitorInfoStru> &OvMonitorManager::remoteOutputInfos(const QString &address) const
{
    const auto found = m_remoteOutputs.constFind(address);
    return found == m_remoteOutputs.cend() ? noRecords() : found.value();
}

void OvMonitorManager::adapterInfoChanged()
{
    refreshSoon();
}

void OvMonitorManager::refreshSoon()
{
    if (!OvProjectStateProbe::isOpen())
        return;
    QTimer::singleShot(100, this, [this] {
        beginUpdate();
        endUpdate();
    });
}

bool OvMonitorManager::takeRemoteOutputs(const QString &address, const OvDataPack &pack)
{
    if (!OvNetData::isStationAddress(QHostAddress(address))) {
        qCWarning(lcMonitorStations) << "outputs of" << address << "refused: not a station address";
        return false;
    }
    if (pack.childCount() > maxRemoteOutputs) {
        qCWarning(lcMonitorStations) << "outputs of" << address << "refused:" << pack.childCount()
                                     << "records, at most" << maxRemoteOutputs << "are taken";
        return false;
    }
    QList<st_MonitorInfoStru> records;
    for (int i = 0; i < pack.childCount(); ++i) {
        st_MonitorInfoStru record;
        record.fromPack(pack.childAt(i));
        records.append(record);
    }
    if (records.isEmpty())
        m_remoteOutputs.remove(address);
    else
        m_remoteOutputs.insert(address, records);
    emit remoteOutputsChanged(address);
    return true;
}

void OvMonitorManager::onNodeRecord(const QString &key, const OvNetData &node)
{
    if (!network()->isProvenPeer(key)) {
        qCWarning(lcMonitorStations) << "node record of" << key << "refused: the peer did not prove the station secret";
        return;
    }
    const QString address = node.address.toString();
    if (!node.isValid() || OvNetData::addressOfKey(key) != address) {
        qCWarning(lcMonitorStations) << "node record of" << key << "refused: it is not the record of that station";
        return;
    }
    const auto published = node.data.constFind(remoteMonitorsName);
    if (published != node.data.cend())
        takeRemoteOutputs(address, published.value());
    for (OvMonitorItem *output : monitors()) {
        if (output->getInfo().address == address) {
            output->getInfo().netdata = node.toShortBytes();
            break;
        }
    }
}

void OvMonitorManager::onNodeData(const QString &key, const QString &name, const OvDataPack &pack)
{
    if (name != remoteMonitorsName)
        return;
    if (!network()->isProvenPeer(key)) {
        qCWarning(lcMonitorStations) << "outputs of" << key << "refused: the peer did not prove the station secret";
        return;
    }
    takeRemoteOutputs(network()->nodeRecord(key).address.toString(), pack);
}

void OvMonitorManager::syncRemoteStations()
{
    OvSDNetwork *stations = network();
    if (!stations->hasCore())
        return;
    QStringList related;
    const bool master = stations->localRole() == OvNetData::Master;
    for (OvMonitorItem *output : monitors()) {
        if (!master)
            break;
        st_MonitorInfoStru &record = output->getInfo();
        const QString address = record.address;
        // This machine (any loopback address) and host names are never related.
        QHostAddress host;
        if (address.isEmpty() || !host.setAddress(address) || host.isLoopback())
            continue;
        related.append(address);
        const OvNetData known = stations->nodeRecord(address);
        if (known.isValid()) {
            record.netdata = known.toShortBytes();
            continue;
        }
        if (record.netdata.isEmpty())
            continue;
        OvNetData cached;
        // A cache read from a project is handed on only when it is the
        // record of the station the output points to.
        if (!OvNetData::fromShortBytes(record.netdata, cached) || cached.address != host) {
            qCWarning(lcMonitorStations) << "cached node record of output" << record.name
                                         << "is not the record of" << address << "and is not used";
            continue;
        }
        stations->addNode(address, cached);
    }
    related.removeDuplicates();
    stations->setRelations(OvNetData::DisplayEnd, related);
}

void OvMonitorManager::customEvent(QEvent *event)
{
    // The W6 manager's outputs are not published or related.
    if (dynamic_cast<W6MonitorManager *>(this))
        return;
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    switch (int(event->type())) {
    case OvShellMsg::ProjectClosed:
        if (network()->hasCore())
            network()->setRelations(OvNetData::DisplayEnd, {});
        return;
    case OvMonitorCommands::outputModifiedMessage: {
        OvMonitorItem *const *item = message ? message->valueAs<OvMonitorItem *>() : nullptr;
        if (item && message->sender() && monitors().contains(*item) && !(*item)->isScreen()) {
            // Closed or opened, moved to another display: its window follows.
            showOutputWindow(*item);
            beginUpdate();
            endUpdate();
        }
        return;
    }
    case OvShellMsg::ProjectOpen:
        beginUpdate();
        endUpdate();
        return;
    case OvSDNetwork::NetworkStarted:
        syncRemoteStations();
        return;
    case OvSDNetwork::NodeRecordArrived:
        if (const auto *record = message ? message->valueAs<OvPeerMessage>() : nullptr)
            onNodeRecord(std::get<0>(*record), std::get<1>(*record));
        return;
    case OvSDNetwork::NodeDataArrived:
        if (const auto *data = message ? message->valueAs<std::tuple<QString, QString, OvDataPack>>() : nullptr)
            onNodeData(std::get<0>(*data), std::get<1>(*data), std::get<2>(*data));
        return;
    default:
        QObject::customEvent(event);
    }
}
