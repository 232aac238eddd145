#include "remote/OvNetworkStatusManager.h"

#include "remote/OvDaemonLink.h"
#include "remote/daemonlink/OvDaemonNetData.h"
#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "network/link/OvNetData.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvStationRelations.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>

#include <atomic>
#include <tuple>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcNetworkStatus, "NetworkStatus")

// The bus messages the manager follows, in the order it subscribes.
enum Message {
    NetworkStarted = 2514,
    LocalRoleChanged = 2515,
    StationsSynchronised = 2503,
    RelationStateChanged = 2516,
    PeerConnected = 2517,
    PeerGone = 2518,
    PeerRecordChanged = 2519,
    RelationListsChanged = 2523,
    DaemonReport = 13005,
    DaemonLinkState = 13001,
    PeerDataPublished = 2520,
};
constexpr int messages[] = {NetworkStarted,       LocalRoleChanged, StationsSynchronised, RelationStateChanged,
                            PeerConnected,        PeerGone,         PeerRecordChanged,    RelationListsChanged,
                            DaemonReport,         DaemonLinkState,  PeerDataPublished};
constexpr int startDaemonReports = 13003;
constexpr int allRoles = 255;

template <class T>
const T *valueOf(QEvent *event)
{
    auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    return any ? any->valueAs<T>() : nullptr;
}

} // namespace

OvNetworkStatusManager *OvNetworkStatusManager::instance()
{
    return Instance<OvNetworkStatusManager>::instance();
}

OvNetworkStatusManager::OvNetworkStatusManager(bool driven) : m_ping(&OvDaemonLib::OvDaemonOrvaneNetwork::ping)
{
    m_pingPool.setMaxThreadCount(maxPingThreads);
    connect(this, &OvNetworkStatusManager::sigTestPingFinish, this, &OvNetworkStatusManager::applyPingResult);
    if (!driven)
        return;
    connect(&m_refreshTimer, &QTimer::timeout, this, &OvNetworkStatusManager::tick);
    m_refreshTimer.setInterval(tickMs);
    m_refreshTimer.start();
    subscribe();
    if (!shared())
        install(this);
}

OvNetworkStatusManager::~OvNetworkStatusManager()
{
    if (shared() == this)
        install(nullptr);
    m_refreshTimer.stop();
    if (OvMsgEngine *bus = Instance<OvMsgEngine>::existing())
        bus->removeReceiver(this);
    m_pingPool.waitForDone();
}

void OvNetworkStatusManager::subscribe()
{
    for (int id : messages)
        OvMsgEngine::instance()->subscribe(this, id);
}

void OvNetworkStatusManager::setPing(Ping ping)
{
    m_ping = std::move(ping);
}

QList<OvNetworkStatusManager::Record> OvNetworkStatusManager::items(const Filter &filter) const
{
    QList<Record> list;
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it)
        if (!filter || filter(it.value()))
            list.append(it.value());
    return list;
}

QList<OvNetworkStatusManager::Record> OvNetworkStatusManager::itemsOf(const QString &key, const Filter &filter) const
{
    QList<Record> list;
    for (const Record &record : m_records.values(key))
        if (!filter || filter(record))
            list.append(record);
    return list;
}

OvNetworkStatusManager::Record OvNetworkStatusManager::firstOf(const QString &key) const
{
    const auto found = m_records.constFind(key);
    return found == m_records.cend() ? Record() : found.value();
}

void OvNetworkStatusManager::mergeRecord(const Record &incoming)
{
    if (!incoming || !incoming->isValid())
        return;
    const QList<Record> stored = m_records.values(incoming->key);
    const bool relation = incoming->has(OvStatusItemData::SourceRelation);
    const bool hasSameEntry = std::any_of(stored.cbegin(), stored.cend(), [&](const Record &record) {
        return record->has(OvStatusItemData::SourceLocal) || !relation
            || (record->has(OvStatusItemData::SourceRelation) && record->expectedRole == incoming->expectedRole);
    });
    if (!hasSameEntry)
        m_records.insert(incoming->key, Record::create(*incoming));
    for (const Record &record : m_records.values(incoming->key)) {
        updateFrom(record, *incoming);
        evaluate(record);
    }
}

void OvNetworkStatusManager::updateFrom(const Record &stored, const OvStatusItemData &incoming)
{
    stored->machineName = incoming.machineName;
    stored->address = incoming.address;
    stored->product = incoming.product;
    stored->version = incoming.version;
    if (incoming.has(OvStatusItemData::SourceRelation)) {
        stored->role = incoming.role;
        stored->observerKey = incoming.observerKey;
    }
    if (incoming.has(OvStatusItemData::SourceNetwork)) {
        stored->connectionName = incoming.connectionName;
        stored->revision = incoming.revision;
        stored->acceptsControl = incoming.acceptsControl;
        stored->isHeld = incoming.isHeld;
        stored->holderKey = incoming.holderKey;
        stored->role = incoming.role;
    }
    if (incoming.has(OvStatusItemData::SourceDaemon)) {
        stored->daemonKey = incoming.daemonKey;
        stored->cpuUsage = incoming.cpuUsage;
        stored->memUsage = incoming.memUsage;
        stored->thirdApps = incoming.thirdApps;
        if (!stored->has(OvStatusItemData::SourceNetwork))
            stored->revision = incoming.revision;
    }
    stored->sourceFlags |= incoming.sourceFlags;
}

void OvNetworkStatusManager::rebuildAll()
{
    m_records.clear();
    rebuildLocalItem();
    rebuildRelations();
    rebuildNetworkNodes();
}

void OvNetworkStatusManager::rebuildLocalItem()
{
    m_localItem = OvStatusItemData::fromNode(OvSDNetwork::shared()->localNode(), OvStatusItemData::SourceLocal, 0);
    m_records.insert(m_localItem->key, m_localItem);
}

OvNetworkStatusManager::Record OvNetworkStatusManager::relationOf(const OvNetData &node, int role,
                                                                  const QString &observer) const
{
    Record record = OvStatusItemData::fromNode(node, OvStatusItemData::SourceRelation, role);
    record->observerKey = observer;
    return record;
}

void OvNetworkStatusManager::rebuildRelations()
{
    // A reply merged while a rebuild runs asks for one more afterwards
    // instead of walking the records that rebuild is changing.
    if (m_rebuildingRelations) {
        m_relationsAgain = true;
        return;
    }
    m_rebuildingRelations = true;
    do {
        m_relationsAgain = false;
        for (const Record &record : items()) {
            record->sourceFlags &= ~OvStatusItemData::SourceRelation;
            record->observerKey.clear();
            record->expectedRole = 0;
            evaluate(record);
        }
        OvSDNetwork *network = OvSDNetwork::shared();
        const OvNetData local = network->localNode();
        mergeRecord(OvStatusItemData::fromNode(local, OvStatusItemData::SourceRelation, 0));
        const int role = network->localRole();
        if (role == OvNetData::ControlEnd) {
            const QStringList masters = network->nodeNames(OvNetData::Master);
            for (const QString &master : masters)
                mergeRecord(relationOf(network->nodeOf(master), OvNetData::Master, local.peerKey()));
            for (const QString &master : masters)
                queryRelations(master);
        } else if (role == OvNetData::Master) {
            for (const Record &record : masterRelationItems())
                mergeRecord(record);
        }
    } while (m_relationsAgain);
    m_rebuildingRelations = false;
}

QList<OvNetworkStatusManager::Record> OvNetworkStatusManager::masterRelationItems() const
{
    OvSDNetwork *network = OvSDNetwork::shared();
    const QString observer = network->localNode().peerKey();
    QList<Record> list;
    for (int role : {int(OvNetData::Backup), int(OvNetData::Slave), int(OvNetData::DisplayEnd)})
        for (const QString &name : network->nodeNames(role))
            list.append(relationOf(network->nodeOf(name), role, observer));
    return list;
}

void OvNetworkStatusManager::queryRelations(const QString &master)
{
    // The last answer stands until a newer one comes, so the master's
    // stations do not vanish from the list while it is asked again.
    const auto answer = m_relationAnswers.constFind(master);
    if (answer != m_relationAnswers.cend()) {
        mergeRelationAnswer(master, answer->reply);
        if (answer->age.elapsed() < relationCacheMs)
            return;
    }
    if (m_relationQueries.contains(master))
        return;
    m_relationQueries.insert(master);
    QPointer<OvNetworkStatusManager> self(this);
    const bool sent = OvSDNetwork::shared()->sendRequest(
        master, relationQuery, OvDataPack(), relationQueryWaitMs,
        [self, master](const QVariant &result, bool answered) {
            if (!self)
                return;
            self->m_relationQueries.remove(master);
            const QStringList reply = answered ? result.toStringList() : QStringList();
            // No answer in time: the master adds nothing, its mask stays.
            if (reply.isEmpty())
                return;
            RelationAnswer &kept = self->m_relationAnswers[master];
            kept.reply = reply;
            kept.age.start();
            OvSDNetwork *network = OvSDNetwork::shared();
            if (network->localRole() == OvNetData::ControlEnd
                && network->nodeNames(OvNetData::Master).contains(master))
                self->mergeRelationAnswer(master, reply);
        });
    if (!sent)
        m_relationQueries.remove(master);
}

void OvNetworkStatusManager::mergeRelationAnswer(const QString &master, const QStringList &reply)
{
    if (reply.isEmpty())
        return;
    m_autoBuildMasks.insert(master, reply.first().toInt());
    OvSDNetwork *network = OvSDNetwork::shared();
    for (int i = 1; i < reply.size(); ++i) {
        const QString &entry = reply.at(i);
        const int separator = entry.indexOf(QLatin1Char('&'));
        if (separator <= 0)
            continue;
        bool isNumber = false;
        const int role = entry.left(separator).toInt(&isNumber);
        if (!isNumber)
            continue;
        mergeRecord(relationOf(network->nodeOf(entry.mid(separator + 1)), role, master));
    }
}

void OvNetworkStatusManager::rebuildNetworkNodes()
{
    for (const Record &record : items()) {
        record->sourceFlags &= ~OvStatusItemData::SourceNetwork;
        record->connectionName.clear();
        record->revision.clear();
        record->holderKey.clear();
        record->isHeld = false;
        record->role = 0;
        evaluate(record);
    }
    OvSDNetwork *network = OvSDNetwork::shared();
    mergeRecord(OvStatusItemData::fromNode(network->localNode(), OvStatusItemData::SourceNetwork, 0));
    QStringList known = network->connectionNames(allRoles);
    for (const QString &name : network->nodeNames(allRoles))
        if (!known.contains(name))
            known.append(name);
    for (const QString &name : known)
        mergeRecord(OvStatusItemData::fromNode(network->nodeOf(name), OvStatusItemData::SourceNetwork, 0));
}

void OvNetworkStatusManager::clearDaemonData()
{
    for (const Record &record : items()) {
        record->sourceFlags &= ~OvStatusItemData::SourceDaemon;
        record->daemonKey.clear();
        if (!record->has(OvStatusItemData::SourceNetwork))
            record->revision.clear();
        record->cpuUsage = -1;
        record->memUsage = -1;
        record->thirdApps.clear();
        evaluate(record);
    }
}

void OvNetworkStatusManager::applyDaemonReport(const OvDataPack &pack)
{
    clearDaemonData();
    OvDaemonLib::OvDaemonNetData report;
    report.fromPack(pack);
    // The password flag is stored first, so the merge evaluates the record
    // with it rather than leaving a stale bit until the next tick.
    for (const OvDaemonLib::OvDaemonNetDataItem &item : report.items) {
        const Record reported = OvStatusItemData::fromDaemon(item, OvStatusItemData::SourceDaemon);
        for (const QString &key : stationKeysAt(*reported)) {
            reported->key = key;
            m_reportedPasswords.insert(key, item.pwd);
            mergeRecord(reported);
        }
    }
    // A record's daemon check reads the local record's sources: once the
    // whole report is in, every record is judged against it again, so one
    // judged while the local record had no daemon keeps no stale bit.
    for (const Record &record : items())
        evaluate(record);
}

QStringList OvNetworkStatusManager::stationKeysAt(const OvStatusItemData &reported) const
{
    // A daemon names its machine by address and its own product, a station
    // by address and its identifier: what a daemon says of a machine holds
    // for every station known there.
    constexpr int stationSources = OvStatusItemData::SourceLocal | OvStatusItemData::SourceNetwork;
    QStringList keys;
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
        const OvStatusItemData &record = *it.value();
        if ((record.sourceFlags & stationSources) && record.address == reported.address && !keys.contains(it.key()))
            keys.append(it.key());
    }
    if (keys.isEmpty())
        keys.append(reported.key);
    return keys;
}

void OvNetworkStatusManager::evaluate(const Record &record)
{
    if (!record || !m_localItem)
        return;
    const OvStatusItemData &x = *record;
    Record reference = x.observerKey.isEmpty() ? Record() : firstOf(x.observerKey);
    if (!reference)
        reference = m_localItem;
    const bool local = x.has(OvStatusItemData::SourceLocal);
    const bool relation = x.has(OvStatusItemData::SourceRelation);
    int flags = 0;
    const auto setWhen = [&flags](bool holds, int bit) {
        if (holds)
            flags |= bit;
    };
    setWhen(x.pingOk, OvStatusItemData::Reachable);
    setWhen(local || x.has(OvStatusItemData::SourceNetwork), OvStatusItemData::ProgramSeen);
    setWhen(reference->has(OvStatusItemData::SourceDaemon) ? x.has(OvStatusItemData::SourceDaemon) : !local,
            OvStatusItemData::DaemonSeen);
    setWhen(reference->hasSameVersion(x), OvStatusItemData::VersionMatch);
    setWhen(local || !relation || x.expectedRole == x.role, OvStatusItemData::RoleMatch);
    setWhen(!x.isHeld || x.holderKey == reference->connectionName, OvStatusItemData::NotHeldByOther);
    // The station network tells no clock state of other stations here; the
    // footer shows the clock of its own slaves from the clock messages.
    flags |= OvStatusItemData::ClockSynced;
    setWhen(local || passwordAccepted(x), OvStatusItemData::PasswordOk);
    setWhen(local || !relation || x.connectionName.isEmpty() || connectionStarted(x, reference),
            OvStatusItemData::ConnectionStarted);
    setWhen(local || x.acceptsControl, OvStatusItemData::ControlAllowed);
    record->statusFlags = flags;
}

bool OvNetworkStatusManager::passwordAccepted(const OvStatusItemData &record) const
{
    // The daemons report only whether a password is set there. The station
    // that owns it checks the proof when a relation is built, so a built
    // relation is the sign that the right password was entered.
    if (!m_reportedPasswords.value(record.key))
        return true;
    return !record.connectionName.isEmpty()
        && OvSDNetwork::shared()->relatedConnectionNames(allRoles).contains(record.connectionName);
}

bool OvNetworkStatusManager::connectionStarted(const OvStatusItemData &record, const Record &reference) const
{
    if (reference == m_localItem)
        return OvStationRelations::shared()->isAutoBuild(record.expectedRole);
    const auto mask = m_autoBuildMasks.constFind(record.observerKey);
    return mask != m_autoBuildMasks.cend() && (mask.value() & record.expectedRole) != 0;
}

void OvNetworkStatusManager::tick()
{
    prune();
    checkReachability();
}

bool OvNetworkStatusManager::isStale(const OvStatusItemData &record)
{
    if (record.sourceFlags == 0)
        return true;
    if (record.has(OvStatusItemData::SourceRelation))
        return !record.has(OvStatusItemData::SourceLocal) && record.expectedRole == 0;
    return record.expectedRole != 0;
}

void OvNetworkStatusManager::prune()
{
    // Most keys hold one record, which is pruned where it stands; a key of
    // several goes through the rules for relation and plain records.
    for (auto it = m_records.begin(); it != m_records.end();) {
        const auto next = std::next(it);
        if (next == m_records.end() || next.key() != it.key()) {
            it = isStale(*it.value()) ? m_records.erase(it) : next;
            continue;
        }
        const QString key = it.key();
        pruneKey(key);
        it = m_records.upperBound(key);
    }
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it)
        evaluate(it.value());
}

void OvNetworkStatusManager::pruneKey(const QString &key)
{
    for (const Record &record : m_records.values(key))
        if (isStale(*record))
            m_records.remove(key, record);
    const QList<Record> left = m_records.values(key);
    const bool anyRelation = std::any_of(left.cbegin(), left.cend(), [](const Record &record) {
        return record->has(OvStatusItemData::SourceRelation);
    });
    QList<Record> plain;
    for (const Record &record : left)
        if (!record->has(OvStatusItemData::SourceRelation))
            plain.append(record);
    if (anyRelation) {
        for (const Record &record : plain)
            m_records.remove(key, record);
    } else if (plain.size() >= 2) {
        for (const Record &record : plain)
            m_records.remove(key, record);
        m_records.insert(key, plain.first());
    }
}

void OvNetworkStatusManager::checkReachability()
{
    constexpr int seenSources =
        OvStatusItemData::SourceLocal | OvStatusItemData::SourceNetwork | OvStatusItemData::SourceDaemon;
    const QTime now = QTime::currentTime();
    for (auto first = m_records.cbegin(); first != m_records.cend();) {
        auto end = std::next(first);
        bool seen = (first.value()->sourceFlags & seenSources) != 0;
        for (; end != m_records.cend() && end.key() == first.key(); ++end)
            seen = seen || (end.value()->sourceFlags & seenSources) != 0;
        if (seen) {
            for (auto it = first; it != end; ++it) {
                it.value()->pingOk = true;
                it.value()->pingTime = now;
            }
        } else {
            startPingWhenDue(first.key(), *first.value(), now);
        }
        first = end;
    }
}

void OvNetworkStatusManager::startPingWhenDue(const QString &key, OvStatusItemData &record, const QTime &now)
{
    const int sinceLast = record.pingTime.msecsTo(now);
    if (sinceLast >= 0 && sinceLast <= pingIntervalMs)
        return;
    // The next test waits for this one's result (or 3 s past it).
    record.pingTime = now;
    const QString address = record.address.toString();
    const Ping ping = m_ping;
    m_pingPool.start([this, key, address, ping] {
        QElapsedTimer elapsed;
        elapsed.start();
        const bool answered = ping && ping(address);
        Q_EMIT sigTestPingFinish(key, answered);
        qCDebug(lcNetworkStatus).noquote()
            << QStringLiteral("test ping %1 elapsed %2 ms").arg(address).arg(elapsed.elapsed());
    });
}

void OvNetworkStatusManager::applyPingResult(const QString &key, bool result)
{
    const QTime now = QTime::currentTime();
    for (const Record &record : m_records.values(key)) {
        record->pingOk = result;
        record->pingTime = now;
    }
}

void OvNetworkStatusManager::customEvent(QEvent *event)
{
    const int id = int(event->type());
    switch (id) {
    case NetworkStarted:
        rebuildAll();
        return;
    case LocalRoleChanged:
    case StationsSynchronised:
    case RelationListsChanged:
        rebuildRelations();
        rebuildNetworkNodes();
        return;
    case DaemonLinkState:
        clearDaemonData();
        if (const bool *up = valueOf<bool>(event); up && *up)
            if (OvDaemonLink *link = OvDaemonLink::shared())
                link->sendCommand(startDaemonReports, OvDataPack());
        return;
    case DaemonReport:
        if (const auto *report = valueOf<std::tuple<int, OvDataPack>>(event))
            applyDaemonReport(std::get<1>(*report));
        return;
    default:
        handleNetworkMessage(id, event);
        return;
    }
}

void OvNetworkStatusManager::handleNetworkMessage(int id, QEvent *event)
{
    OvSDNetwork *network = OvSDNetwork::shared();
    const auto mergeNode = [this](const OvNetData &node) {
        mergeRecord(OvStatusItemData::fromNode(node, OvStatusItemData::SourceNetwork, 0));
    };
    switch (id) {
    case RelationStateChanged:
        if (const auto *state = valueOf<OvRelationMessage>(event)) {
            mergeNode(network->nodeOf(std::get<0>(*state)));
            if (network->localRole() == OvNetData::ControlEnd) {
                rebuildRelations();
                rebuildNetworkNodes();
            }
        }
        return;
    case PeerConnected:
        if (const auto *peer = valueOf<OvPeerMessage>(event))
            mergeNode(std::get<1>(*peer));
        return;
    case PeerGone:
        if (const auto *gone = valueOf<OvPeerMessage>(event)) {
            m_autoBuildMasks.remove(std::get<1>(*gone).key());
            m_autoBuildMasks.remove(network->nodeOf(std::get<0>(*gone)).key());
            m_autoBuildMasks.remove(std::get<0>(*gone));
            rebuildNetworkNodes();
        }
        return;
    case PeerRecordChanged:
        if (const auto *changed = valueOf<OvPeerChangedMessage>(event))
            mergeNode(std::get<1>(*changed));
        return;
    case PeerDataPublished:
        if (const auto *data = valueOf<std::tuple<QString, QString, OvDataPack>>(event)) {
            const OvDataPack &pack = std::get<2>(*data);
            if (std::get<1>(*data) != QLatin1String("AppAutoBuild"))
                return;
            for (const char *name : {"autoBuild", "AppAutoBuild"})
                if (pack.contains(QLatin1String(name))) {
                    m_autoBuildMasks.insert(network->nodeOf(std::get<0>(*data)).key(),
                                            pack.value(QLatin1String(name)).toInt());
                    return;
                }
        }
        return;
    default:
        return;
    }
}
