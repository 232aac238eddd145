// The station requests that ask this station for a value or an action.
// Each registration states who may send it; what changes this station
// (settings, clock, cache, project, save) comes only from a station that
// directs this one, and what could leak a secret never carries one.
#include "commands/GlobalCtrlPerformanceSetting.h"
#include "shell/OvRequestHandlerMap.h"
#include "commands/OvUserCallerImpl.h"

#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorMarker.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/AudioInfoList.h"
#include "programs/OvAudioMixerManager.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectSyncReceiver.h"
#include "shell/OvRequestWaits.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvStationRelations.h"
#include "shell/OvUserOperations.h"
#include "stage/DecodeInfo.h"
#include "stage/OvPeerClock.h"
#include "stage/OvVideoPlayerBinding.h"

#include "command/OvCommandManager.h"
#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "logging/OvLogging.h"
#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "perfinfo/OvPerformanceInfo.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "singleton/Instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

namespace {

using Senders = OvRequestHandlerMap::Senders;

constexpr int replicaRoles = 4 | 8 | 16;
constexpr int masterRoleBit = 2;
constexpr int clockSyncWaitMs = 2000;
constexpr int defaultClockPort = 57000;
constexpr int filePlayingState = 9;
constexpr int programsLoadedRequest = 10001;
constexpr int playAlignmentRequest = 11005;
constexpr int programsLoadedWaitMs = 10000;
// Where a master's play alignment goes on: backups, then display stations.
constexpr int alignedRoles[] = {4, 16};

OvProjectSyncReceiver::Sender senderOf(const OvRequestConnection *connection)
{
    if (!connection)
        return {QString(), true, 1};
    return {connection->name, connection->proven, connection->role};
}

OvCMD::CommandOrigin originOf(const OvRequestConnection *connection)
{
    if (!connection)
        return {QString(), 0, false};
    return {connection->address, connection->role, connection->proven};
}

IVideoPlayerCOM *player()
{
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    return loader ? loader->player() : nullptr;
}

QVariant missingFiles(const OvRequestConnection *, const OvDataPack &)
{
    OvProjectManager *projects = Instance<OvProjectManager>::existing();
    return projects ? OvProjectSyncReceiver::onMissingFilesQuestion(*projects) : QVariant(QStringList());
}

QVariant detectedDisplays(const OvRequestConnection *connection, const OvDataPack &)
{
    OvMonitorManager *monitors = OvMonitorManager::instance();
    if (!connection)
        return OvDataPack::toByteArray(monitors->localOutputsPack());
    return monitors->remoteMonitorsAnswer(originOf(connection));
}

QVariant outputMarks(const OvRequestConnection *connection, const OvDataPack &pack)
{
    OvCMD::CommandOrigin origin = originOf(connection);
    if (!connection)
        origin = {QString(), masterRoleBit, true};
    OvMonitorMarker::instance()->takeShowMessage(pack, origin);
    return true;
}

QVariant relatedReplicas(const OvRequestConnection *, const OvDataPack &)
{
    return OvSDNetwork::isInstalled() ? OvSDNetwork::shared()->relatedConnectionNames(replicaRoles) : QStringList();
}

QVariant syncIdOpen(const OvRequestConnection *, const OvDataPack &pack)
{
    OvProjectManager *projects = Instance<OvProjectManager>::existing();
    return projects ? OvProjectSyncReceiver::onSyncIdQuestion(*projects, OvDataPack::toByteArray(pack)) : QVariant(false);
}

// The performance report: its line, the engine's line, the counters.
QVariant performanceReport(const OvRequestConnection *, const OvDataPack &)
{
    OvPerformanceInfo *counters = OvPerformanceInfo::instance();
    return QStringList{counters->reportText(), counters->globalInfo()} + counters->mediaInfo();
}

// Every key of this machine with its value; secret keys never leave it.
QVariant localSettings(const OvRequestConnection *, const OvDataPack &)
{
    OvConfiger *store = OvConfiger::instance();
    QVariantMap values;
    for (const QString &key : store->getLocalConfigKey()) {
        if (store->isSecret(key))
            continue;
        QVariant value = store->value(key);
        if (value.userType() == qMetaTypeId<QVariant>())
            value = value.value<QVariant>();
        values.insert(key, value);
    }
    return values;
}

QVariant storedPeers(const OvRequestConnection *, const OvDataPack &)
{
    int autoMask = 0;
    if (OvStationRelations::isInstalled())
        for (int role : {4, 8, 16})
            if (OvStationRelations::shared()->isAutoBuild(role))
                autoMask |= role;
    QStringList answer{QString::number(autoMask)};
    if (OvSDNetwork::isInstalled())
        for (int role : {4, 8, 16})
            for (const QString &name : OvSDNetwork::shared()->nodeNames(role))
                answer << QStringLiteral("%1&%2").arg(role).arg(name);
    return answer;
}

// The sound-card table, loaded again, for another station's audio page.
QVariant soundCards(const OvRequestConnection *, const OvDataPack &)
{
    AudioInfoList::registerMetaType();
    OvAudioMixerManager *mixer = OvAudioMixerManager::shared();
    mixer->initAudioMixer();
    return QVariant::fromValue(mixer->audioInfo());
}

QVariant adapterInfo(const OvRequestConnection *, const OvDataPack &)
{
    DecodeInfo::registerMetaType();
    auto *binding = dynamic_cast<OvVideoPlayerBinding *>(OvVideoPlayerLoader::instance());
    const DecodeInfo *info = binding ? binding->loadAdapterInfo() : nullptr;
    return QVariant::fromValue(info ? *info : DecodeInfo());
}

OvProgramFileItem *liveFile(const OvDataPack &child)
{
    const QString guid = child.valueText(QStringLiteral("guid"));
    auto *file = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(guid);
    return file && OvSafeObjectRegistry::instance()->isAlive(file) ? file : nullptr;
}

// Each listed file's core takes the master's clock, position and status.
QVariant playAlignment(const OvRequestConnection *, const OvDataPack &pack)
{
    for (const OvDataPack &child : pack.children()) {
        OvProgramFileItem *file = child.name() == QLatin1String("FilePlayAlignment") ? liveFile(child) : nullptr;
        IOrvaneMedia *core = file ? file->coreObj() : nullptr;
        if (core)
            core->SetForceSyncInfo(child.value(QStringLiteral("llSyncClock")).toLongLong(),
                                   child.value(QStringLiteral("llSyncPos")).toLongLong(),
                                   child.value(QStringLiteral("iSyncPlayStatus")).toInt());
    }
    return true;
}

void postPlayAlignment()
{
    const OvProgramManager *programs = OvProgramManager::existing();
    if (!programs || !OvSDNetwork::isInstalled())
        return;
    const OvDataPack alignment = programs->playAlignmentPacks();
    for (int role : alignedRoles)
        for (const QString &peer : OvSDNetwork::shared()->relatedConnectionNames(role))
            OvSDNetwork::shared()->sendRequest(peer, playAlignmentRequest, alignment, 0, OvSDNetwork::Reply());
}

// The files play or pause at the positions given; once the programs have
// loaded, the alignment goes on to this station's backups and displays.
// Its wait lets other requests run: a second one meanwhile is refused.
QVariant playPositions(const OvRequestConnection *connection, const OvDataPack &pack)
{
    static bool busy = false;
    if (busy) {
        qCWarning(lcOrvane).noquote() << "Play positions from"
                                      << (connection ? connection->name : QStringLiteral("this station"))
                                      << "refused: the last ones are still being applied";
        return false;
    }
    busy = true;
    for (const OvDataPack &child : pack.children()) {
        OvProgramFileItem *file = child.name() == QLatin1String("FileProgress") ? liveFile(child) : nullptr;
        if (!file)
            continue;
        if (auto *single = dynamic_cast<OvProgramSingleFile *>(file)) {
            if (child.value(QStringLiteral("playStatus")).toInt() == filePlayingState)
                single->playCore(0);
            else
                single->pauseCore(0);
        }
        file->seekCore(child.value(QStringLiteral("progress")).toLongLong(), 0);
    }
    QStringList programGuids;
    if (const OvProgramManager *programs = OvProgramManager::existing())
        for (const OvProgramItem *program : programs->programs())
            programGuids << program->guid();
    OvRequestWaits::invokeLocalRequest(programsLoadedRequest, programGuids, programsLoadedWaitMs);
    postPlayAlignment();
    busy = false;
    return true;
}

QVariant projectPack(const OvRequestConnection *connection, const OvDataPack &pack)
{
    return OvProjectSyncReceiver::onProjectPack(*OvProjectManager::instance(), senderOf(connection),
                                                OvDataPack::toByteArray(pack));
}

// The player clock follows the master's: only the configured master's
// connection asks (or, with none configured, the related master's), and
// the clock host is where that connection comes from.
QVariant clockMode(const OvRequestConnection *connection, const OvDataPack &pack)
{
    bool present = false;
    const int mode = pack.value(QStringLiteral("mod")).toInt(&present);
    if (!pack.contains(QStringLiteral("mod")) || !present || mode == -1)
        return true;
    IVideoPlayerCOM *core = player();
    if (!core)
        return false;
    if (mode == 1) {
        if (!connection
            || !OvPeerClock::followMaster(core, connection->name, connection->address, connection->proven, pack,
                                          OvRequestHandlerMap::isClockMaster(*connection)))
            return false;
        QElapsedTimer waited;
        waited.start();
        int32_t synced = 0;
        while (waited.elapsed() < clockSyncWaitMs) {
            if (SUCCEEDED(core->GetClockSynced(&synced)) && synced)
                break;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        }
        if (!synced)
            return false;
        OvMsgEngine::instance()->sendMessage(OvPeerClock::MsgPeerFollows, connection->name, true);
        return true;
    }
    bool portOk = false;
    int port = pack.value(QStringLiteral("port")).toInt(&portOk);
    if (!portOk || port <= 0 || port > 65535)
        port = defaultClockPort;
    const QByteArray host = connection ? connection->address.toLatin1() : QByteArray();
    return SUCCEEDED(core->SetClockRunMode(mode, host.constData(), port));
}

QVariant backupClock(const OvRequestConnection *, const OvDataPack &pack)
{
    if (IVideoPlayerCOM *core = player())
        core->SetBakClock(pack.value(QStringLiteral("basetime")).toLongLong());
    return true;
}

// Only what the cache index lists inside the media cache folder goes.
QVariant clearConvertedCache(const OvRequestConnection *connection, const OvDataPack &pack)
{
    const int flags = pack.value(QStringLiteral("clearType")).toInt();
    OvMD5CacheManager *cache = OvMD5CacheManager::instance();
    // The converted files are the manager's own folder, whatever asked.
    if (flags & 2)
        cache->clearCache(2, QString());
    const QString folder = OvConfiger::instance()->stringValue(QStringLiteral("CachePath"));
    if (!(flags & 1) || folder.isEmpty() || !QFileInfo(folder).isDir())
        return true;
    const QString root = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    int removed = 0;
    const auto entries = cache->entries();
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        const QFileInfo file(entry.key());
        if (entry.value().isDir || !file.isFile() || file.isSymLink() || !file.canonicalFilePath().startsWith(root))
            continue;
        if (QFile::remove(file.filePath())) {
            cache->removeEntry(entry.key());
            ++removed;
        }
    }
    cache->save();
    qCInfo(lcOrvane).noquote() << "Converted-file cache cleared (type" << flags << ") for"
                               << (connection ? connection->name : QStringLiteral("this station")) << ":" << removed
                               << "indexed files removed";
    return true;
}

QVariant settings(const OvRequestConnection *connection, const OvDataPack &pack)
{
    OvProjectSyncReceiver::onSettings(senderOf(connection), OvDataPack::toByteArray(pack));
    return true;
}

// The command keeps only its recognised keys and allowed addresses, and
// runs here alone.
QVariant performanceSetting(const OvRequestConnection *connection, const OvDataPack &pack)
{
    auto command = std::make_shared<CmdImpl::GlobalCtrl::PerformanceSetting>(pack);
    command->setSyncFlags(0);
    if (connection) {
        command->setOrigin(originOf(connection));
        command->setReceived(true);
    }
    OvCMD::executeCommand(command);
    return true;
}

// A save asked by a peer is not asked of the peers again.
QVariant save(const OvRequestConnection *, const OvDataPack &)
{
    OvUserCallerImpl::instance()->saveProjectForPeer();
    return true;
}

const bool stationRequestsRegistered = [] {
    OvRequestHandlerMap::registerHandler(10009, Senders::HigherRank, "MissingFiles", missingFiles);
    OvRequestHandlerMap::registerHandler(10011, Senders::AnyPeer, "DetectedDisplays", detectedDisplays);
    OvRequestHandlerMap::registerHandler(10012, Senders::StationMaster, "OutputMarks", outputMarks);
    OvRequestHandlerMap::registerHandler(10014, Senders::AnyPeer, "RelatedReplicas", relatedReplicas);
    OvRequestHandlerMap::registerHandler(10015, Senders::HigherRank, "SyncIdOpen", syncIdOpen);
    OvRequestHandlerMap::registerHandler(10016, Senders::AnyPeer, "PerformanceReport", performanceReport);
    OvRequestHandlerMap::registerHandler(10017, Senders::HigherRank, "LocalSettings", localSettings);
    OvRequestHandlerMap::registerHandler(10018, Senders::HigherRank, "SoundCards", soundCards);
    OvRequestHandlerMap::registerHandler(10019, Senders::AnyPeer, "StoredPeers", storedPeers);
    OvRequestHandlerMap::registerHandler(10020, Senders::AnyPeer, "AdapterInfo", adapterInfo);
    OvRequestHandlerMap::registerHandler(11002, Senders::HigherRank, "ProjectPack", projectPack);
    OvRequestHandlerMap::registerHandler(11003, Senders::ConfiguredMaster, "ClockMode", clockMode);
    OvRequestHandlerMap::registerHandler(11004, Senders::ConfiguredMaster, "BackupClock", backupClock);
    OvRequestHandlerMap::registerHandler(11005, Senders::HigherRank, "PlayAlignment", playAlignment);
    OvRequestHandlerMap::registerHandler(11006, Senders::HigherRank, "PlayPositions", playPositions);
    OvRequestHandlerMap::registerHandler(11007, Senders::HigherRank, "ClearCache", clearConvertedCache);
    OvRequestHandlerMap::registerHandler(11008, Senders::HigherRank, "Settings", settings);
    OvRequestHandlerMap::registerHandler(11009, Senders::HigherRank, "PerformanceSetting", performanceSetting);
    OvRequestHandlerMap::registerHandler(11010, Senders::AnyPeer, "Save", save);
    return true;
}();

} // namespace
