#include "library/OvPrePlanCacher.h"

#include "library/OvLibraryLog.h"
#include "library/OvLibraryMessages.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"

#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "media/OvVideoPlayerLoader.h"
#include "media/st_MediaInfoStru.h"

#include "datapack/PackSeeker.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include "safeobject/OvSafeObjectRegistry.h"
#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

OvPrePlanCacher::ItemLookup &itemLookup()
{
    static OvPrePlanCacher::ItemLookup lookup;
    return lookup;
}

std::shared_ptr<OvMediaItemBase> findItem(const QString &guid)
{
    if (itemLookup())
        return itemLookup()(guid);
    auto *library = dynamic_cast<OvMediaLibraryManager *>(OvMediaManager::instance());
    return library ? library->itemHandle(guid) : nullptr;
}

} // namespace

OvPrePlanCacher::OvPrePlanCacher()
{
    m_pool.setMaxThreadCount(2);
    connect(&m_jobWatcher, &QFutureWatcherBase::finished, this, &OvPrePlanCacher::onJobFinished);
    OvMsgEngine::instance()->subscribe(this, OvLibraryMessage::ItemLeaving);
    // A fired pre-plan's files take the cores opened for them.
    OvProgramFileKinds::setOpenCoreFinder(
        [this](const st_ProgramFileInfoStru &record) { return openCoreFor(record); });
}

IOrvaneRenderObject *OvPrePlanCacher::openCoreFor(const st_ProgramFileInfoStru &record) const
{
    QMutexLocker lock(&m_jobMutex);
    for (const Entry &entry : m_entries) {
        const QString fileGuid = entry.copyFiles.value(record.guid, record.guid);
        const auto take = entry.takes.constFind(fileGuid);
        if (take != entry.takes.constEnd() && take->item && take->item->record()->resourceid == record.resourceid)
            return take->core;
    }
    return nullptr;
}

void OvPrePlanCacher::adoptCopy(OvPrePlanMediaItem *source, OvPrePlanMediaItem *copy)
{
    if (!source || !copy || source == copy)
        return;
    const QList<st_ProgramFileInfoStru> sourceFiles = programFiles(source);
    const QList<st_ProgramFileInfoStru> copyFiles = programFiles(copy);
    QMutexLocker lock(&m_jobMutex);
    const auto entry = m_entries.find(source->guid());
    if (entry == m_entries.end())
        return;
    for (int i = 0; i < std::min(sourceFiles.size(), copyFiles.size()); ++i)
        if (sourceFiles[i].resourceid == copyFiles[i].resourceid)
            entry->copyFiles.insert(copyFiles[i].guid, sourceFiles[i].guid);
}

OvPrePlanCacher::~OvPrePlanCacher()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    OvProgramFileKinds::setOpenCoreFinder({});
    // Listeners may be gone already; the releases below report nothing.
    blockSignals(true);
    clearCacheAndWait();
    m_pool.waitForDone();
}

void OvPrePlanCacher::setItemLookup(ItemLookup lookup)
{
    itemLookup() = std::move(lookup);
}

// ---------------------------------------------------------------- files

QList<st_ProgramFileInfoStru> OvPrePlanCacher::programFiles(OvPrePlanMediaItem *prePlan)
{
    QList<st_ProgramFileInfoStru> files;
    if (!prePlan || prePlan->programPack().childCount() == 0)
        return files;
    PackSeeker(prePlan->programPack().firstChild())
        .descendants(false)
        .byName(QStringLiteral("file"))
        .forEach([&files](const OvDataPack &pack) {
            st_ProgramFileInfoStru file;
            file.fromPack(pack);
            files.append(file);
        });
    return files;
}

QList<QList<st_ProgramFileInfoStru>> OvPrePlanCacher::groupFiles(const QList<st_ProgramFileInfoStru> &files)
{
    QList<QList<st_ProgramFileInfoStru>> groups;
    for (const st_ProgramFileInfoStru &file : files) {
        if (file.continueProgress)
            continue;
        bool joined = false;
        if (file.cloneID != OvSafeObjectRegistry::nullGuid()) {
            for (QList<st_ProgramFileInfoStru> &group : groups) {
                if (group.first().cloneID == file.cloneID) {
                    group.append(file);
                    joined = true;
                    break;
                }
            }
        }
        if (!joined)
            groups.append({file});
    }
    return groups;
}

bool OvPrePlanCacher::hasOversizedMedia(OvPrePlanMediaItem *prePlan)
{
    for (const st_ProgramFileInfoStru &file : programFiles(prePlan)) {
        const std::shared_ptr<OvMediaItemBase> item = findItem(file.resourceid);
        if (item && qint64(item->record()->width) * item->record()->height >= kOversizedPixels)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- queries

bool OvPrePlanCacher::isCachedOrCaching(OvPrePlanMediaItem *prePlan) const
{
    if (!prePlan)
        return false;
    const QString id = prePlan->guid();
    QMutexLocker lock(&m_jobMutex);
    if (!m_entries.contains(id))
        return false;
    for (const Job &job : m_jobs) {
        if (job.info.action == PCA_Finish && job.info.prePlanId == id && job.info.bComplete)
            return true;
    }
    for (const Job &job : m_jobs) {
        if (job.info.action == PCA_ReleaseAll || (job.info.action == PCA_Release && job.info.prePlanId == id))
            return false;
    }
    return true;
}

int OvPrePlanCacher::pendingJobCount() const
{
    QMutexLocker lock(&m_jobMutex);
    return m_jobs.size();
}

bool OvPrePlanCacher::isBusy() const
{
    QMutexLocker lock(&m_jobMutex);
    return m_jobRunning || !m_jobs.isEmpty();
}

bool OvPrePlanCacher::hasEntry(const QString &prePlanId) const
{
    QMutexLocker lock(&m_jobMutex);
    return m_entries.contains(prePlanId);
}

IOrvaneMedia *OvPrePlanCacher::cachedCore(const QString &prePlanId, const QString &fileGuid) const
{
    QMutexLocker lock(&m_jobMutex);
    const auto entry = m_entries.constFind(prePlanId);
    return entry == m_entries.constEnd() ? nullptr : entry->cores.value(fileGuid);
}

QList<st_PreplanCacheActionInfoStru> OvPrePlanCacher::queuedJobs() const
{
    QMutexLocker lock(&m_jobMutex);
    QList<st_PreplanCacheActionInfoStru> infos;
    for (const Job &job : m_jobs)
        infos.append(job.info);
    return infos;
}

void OvPrePlanCacher::setManualPrePlan(OvPrePlanMediaItem *prePlan)
{
    QMutexLocker lock(&m_manualMutex);
    m_manualPrePlan = prePlan;
}

OvPrePlanMediaItem *OvPrePlanCacher::manualPrePlan() const
{
    QMutexLocker lock(&m_manualMutex);
    return m_manualPrePlan;
}

OvDataPack OvPrePlanCacher::cacheReportPack() const
{
    OvDataPack report;
    report.setName(QStringLiteral("runtime_PrePlanCaches"));
    QList<QPointer<OvPrePlanMediaItem>> prePlans;
    {
        QMutexLocker lock(&m_jobMutex);
        for (const Entry &entry : m_entries)
            prePlans.append(entry.prePlan);
    }
    OvPrePlanMediaItem *manual = manualPrePlan();
    for (const QPointer<OvPrePlanMediaItem> &prePlan : prePlans) {
        if (!prePlan)
            continue;
        OvDataPack one;
        one.setName(QStringLiteral("runtime_OneCache"));
        one.setValue(QStringLiteral("runtime_cachePreplanId"), prePlan->guid());
        one.setValue(QStringLiteral("runtime_bManualCache"), prePlan.data() == manual);
        report.appendChild(one);
    }
    return report;
}

// ---------------------------------------------------------------- requests

void OvPrePlanCacher::cachePrePlan(OvPrePlanMediaItem *prePlan)
{
    if (!prePlan || isCachedOrCaching(prePlan))
        return;
    const QString id = prePlan->guid();
    const QList<st_ProgramFileInfoStru> files = programFiles(prePlan);
    releaseBridgeCores();
    collectBridgeCores(id, files);
    clearCache();
    {
        QMutexLocker lock(&m_jobMutex);
        m_entries[id].prePlan = prePlan;
    }
    setCacheState(prePlan, PCS_Caching);
    for (const QList<st_ProgramFileInfoStru> &group : groupFiles(files)) {
        queueOpenJob(id, group);
        QMutexLocker lock(&m_jobMutex);
        Entry &entry = m_entries[id];
        for (const st_ProgramFileInfoStru &file : group) {
            entry.cores.insert(file.guid, nullptr);
            entry.files.append(file);
        }
    }
    enqueue(PCA_Finish, id, true);
    startNextJob();
}

void OvPrePlanCacher::removeCache(OvPrePlanMediaItem *prePlan)
{
    if (prePlan)
        removeCache(prePlan->guid());
}

void OvPrePlanCacher::removeCache(const QString &prePlanId)
{
    {
        QMutexLocker lock(&m_jobMutex);
        if (!m_entries.contains(prePlanId))
            return;
        releaseBridgeCoresOf(prePlanId);
        cancelPending(prePlanId);
        enqueue(PCA_Release, prePlanId, true);
        QMutexLocker manual(&m_manualMutex);
        if (m_manualPrePlan && m_manualPrePlan->guid() == prePlanId)
            m_manualPrePlan = nullptr;
    }
    startNextJob();
}

void OvPrePlanCacher::clearCache()
{
    {
        QMutexLocker lock(&m_jobMutex);
        for (const QString &id : m_entries.keys())
            cancelPending(id);
        enqueue(PCA_ReleaseAll, QString(), true);
    }
    startNextJob();
}

bool OvPrePlanCacher::clearCacheAndWait()
{
    clearCache();
    while (m_jobRunning || pendingJobCount() > 0) {
        startNextJob();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    releaseBridgeCores();
    return releaseAll();
}

void OvPrePlanCacher::customEvent(QEvent *event)
{
    if (int(event->type()) != OvLibraryMessage::ItemLeaving)
        return;
    const auto *message = dynamic_cast<OvDataEvent *>(event);
    auto *item = message ? static_cast<OvMediaItemBase *>(message->data()) : nullptr;
    if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item))
        removeCache(prePlan->guid());
}

// ---------------------------------------------------------------- queue

void OvPrePlanCacher::enqueue(int action, const QString &prePlanId, bool complete,
                              std::function<st_PreplanCacheActionInfoStru()> work)
{
    Job job;
    job.info = {action, prePlanId, complete};
    job.work = work ? std::move(work) : [info = job.info] { return info; };
    QMutexLocker lock(&m_jobMutex);
    m_jobs.append(std::move(job));
}

void OvPrePlanCacher::cancelPending(const QString &prePlanId)
{
    QMutexLocker lock(&m_jobMutex);
    const auto concerns = [&prePlanId](const Job &job) {
        return prePlanId.isEmpty() || job.info.prePlanId == prePlanId;
    };
    QList<st_PreplanCacheActionInfoStru> cancelled;
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        const bool open = it->info.action == PCA_Open && concerns(*it);
        const bool finish = it->info.action == PCA_Finish && it->info.bComplete && concerns(*it);
        if (finish)
            cancelled.append(it->info);
        it = open || finish ? m_jobs.erase(it) : it + 1;
    }
    for (const st_PreplanCacheActionInfoStru &finish : cancelled)
        enqueue(PCA_Finish, finish.prePlanId, false);
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (it->prePlan && it->prePlan->cacheState() == PCS_Cached && (prePlanId.isEmpty() || it.key() == prePlanId))
            enqueue(PCA_Release, it.key(), false);
    }
}

void OvPrePlanCacher::startNextJob()
{
    Job job;
    {
        QMutexLocker lock(&m_jobMutex);
        if (m_jobs.isEmpty() || m_jobRunning)
            return;
        job = m_jobs.takeFirst();
        m_jobRunning = true;
    }
    m_jobWatcher.setFuture(QtConcurrent::run(&m_pool, job.work));
}

void OvPrePlanCacher::onJobFinished()
{
    const st_PreplanCacheActionInfoStru info = m_jobWatcher.result();
    QPointer<OvPrePlanMediaItem> prePlan;
    {
        QMutexLocker lock(&m_jobMutex);
        prePlan = m_entries.value(info.prePlanId).prePlan;
    }
    switch (info.action) {
    case PCA_Finish:
        if (prePlan) {
            setCacheState(prePlan, info.bComplete ? PCS_Cached : PCS_None);
            if (!info.bComplete)
                removeCache(info.prePlanId);
        }
        break;
    case PCA_ReleaseAll: {
        QStringList ids;
        {
            QMutexLocker lock(&m_jobMutex);
            ids = m_entries.keys();
        }
        for (const QString &id : ids) {
            bool beingCached = false;
            {
                QMutexLocker lock(&m_jobMutex);
                for (const Job &job : m_jobs)
                    beingCached |= job.info.action == PCA_Finish && job.info.prePlanId == id && job.info.bComplete;
            }
            if (!beingCached)
                releaseEntry(id);
        }
        break;
    }
    case PCA_Release:
        releaseEntry(info.prePlanId);
        break;
    default:
        break;
    }
    {
        QMutexLocker lock(&m_jobMutex);
        m_jobRunning = false;
    }
    emit jobHandled(info.action, info.prePlanId, info.bComplete);
    startNextJob();
}

void OvPrePlanCacher::releaseEntry(const QString &prePlanId)
{
    Entry entry;
    {
        QMutexLocker lock(&m_jobMutex);
        if (!m_entries.contains(prePlanId))
            return;
        entry = m_entries.take(prePlanId);
    }
    for (const Take &take : entry.takes)
        releaseCore(take.item.get(), take.core);
    setCacheState(entry.prePlan, PCS_None);
}

void OvPrePlanCacher::setCacheState(const QPointer<OvPrePlanMediaItem> &prePlan, int state)
{
    if (prePlan)
        prePlan->setCacheState(state);
}

// ---------------------------------------------------------------- bridging

void OvPrePlanCacher::collectBridgeCores(const QString &prePlanId, const QList<st_ProgramFileInfoStru> &files)
{
    QList<std::shared_ptr<OvMediaItemBase>> items;
    QSet<OvMediaItemBase *> seen;
    for (const st_ProgramFileInfoStru &file : files) {
        std::shared_ptr<OvMediaItemBase> item = findItem(file.resourceid);
        if (item && !seen.contains(item.get())) {
            seen.insert(item.get());
            items.append(item);
        }
    }
    QList<Take> bridge;
    {
        QMutexLocker lock(&m_jobMutex);
        if (m_entries.isEmpty())
            return;
        // The pre-plan cached before this one (the cache holds one at a time).
        const auto previous = m_entries.constBegin().key() == prePlanId && m_entries.size() > 1
                                  ? std::next(m_entries.constBegin())
                                  : m_entries.constBegin();
        for (const std::shared_ptr<OvMediaItemBase> &item : items) {
            IOrvaneMedia *core = nullptr;
            for (const st_ProgramFileInfoStru &file : previous->files) {
                if (file.resourceid == item->record()->resourceid && previous->cores.value(file.guid))
                    core = previous->cores.value(file.guid);
            }
            if (core)
                bridge.append({item, core});
        }
    }
    for (Take &take : bridge)
        take.core = takeCore(take.item.get(), take.core, 0);
    bridge.erase(std::remove_if(bridge.begin(), bridge.end(), [](const Take &t) { return !t.core; }), bridge.end());
    if (!bridge.isEmpty()) {
        QMutexLocker lock(&m_jobMutex);
        m_bridgeCores.insert(prePlanId, bridge);
    }
}

void OvPrePlanCacher::releaseBridgeCores()
{
    QMap<QString, QList<Take>> bridges;
    {
        QMutexLocker lock(&m_jobMutex);
        bridges.swap(m_bridgeCores);
    }
    for (const QList<Take> &bridge : bridges)
        for (const Take &take : bridge)
            releaseCore(take.item.get(), take.core);
}

void OvPrePlanCacher::releaseBridgeCoresOf(const QString &prePlanId)
{
    QList<Take> bridge;
    {
        QMutexLocker lock(&m_jobMutex);
        bridge = m_bridgeCores.take(prePlanId);
    }
    for (const Take &take : bridge)
        releaseCore(take.item.get(), take.core);
}

// ---------------------------------------------------------------- opening

void OvPrePlanCacher::queueOpenJob(const QString &prePlanId, const QList<st_ProgramFileInfoStru> &group)
{
    // Handles taken here keep the items alive for the job's whole run.
    QList<std::shared_ptr<OvMediaItemBase>> items;
    for (const st_ProgramFileInfoStru &file : group)
        items.append(findItem(file.resourceid));
    QList<Take> bridge;
    {
        QMutexLocker lock(&m_jobMutex);
        bridge = m_bridgeCores.value(prePlanId);
    }
    enqueue(PCA_Open, prePlanId, false, [this, prePlanId, group, items, bridge] {
        return openGroup(prePlanId, group, items, bridge);
    });
}

st_PreplanCacheActionInfoStru OvPrePlanCacher::openGroup(const QString &prePlanId,
                                                         const QList<st_ProgramFileInfoStru> &group,
                                                         const QList<std::shared_ptr<OvMediaItemBase>> &items,
                                                         const QList<Take> &bridge)
{
    IOrvaneMedia *shared = nullptr;
    IOrvaneRenderObject *sharedObject = nullptr;
    for (int i = 0; i < group.size(); ++i) {
        const st_ProgramFileInfoStru &file = group.at(i);
        const std::shared_ptr<OvMediaItemBase> &item = items.at(i);
        Take take;
        IOrvaneMedia *core = shared;
        if (item) {
            IOrvaneRenderObject *object = nullptr;
            if (sharedObject) {
                object = takeCore(item.get(), sharedObject, 0);
            } else {
                const auto bridged = std::find_if(bridge.cbegin(), bridge.cend(),
                                                  [&item](const Take &t) { return t.item == item; });
                object = bridged != bridge.cend() ? takeCore(item.get(), bridged->core, 0) : createCore(item.get(), 0);
            }
            take = {item, object};
            core = dynamic_cast<IOrvaneMedia *>(object);
            if (!sharedObject)
                sharedObject = object;
        }
        bool recorded = true;
        if (!shared && core)
            openCore(core, file, recorded);
        recordCore(prePlanId, file, core, take, recorded);
        shared = core;
    }
    return {PCA_Open, prePlanId, false};
}

IOrvaneMedia *OvPrePlanCacher::openCore(IOrvaneMedia *core, const st_ProgramFileInfoStru &file, bool &recorded)
{
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    IOrvaneRenderItem *renderItem = nullptr;
    int32_t status = -1;
    if (SUCCEEDED(core->GetPlayStatus(&status)) && status == 0) {
        // An unopened core opens once a render item shows it.
        if (!player || FAILED(player->CreateRenderItem(&renderItem)) || !renderItem) {
            qCWarning(lcLibrary, "pre-plan cache: no render item to open file %s", qPrintable(file.guid));
            recorded = false;
            return core;
        }
        // Empty rectangles, not null ones: the core refuses a source set
        // without rectangles and would leave the file unopened.
        const PointRect empty{};
        PLAY_PROPERTY play = OvProgramFileItem::playPropertyOf(file);
        play.fSpeed = 1.0f;   // opening, not playing
        if (FAILED(renderItem->SetSource(core, &empty, nullptr, &empty)) || FAILED(renderItem->SetPlayProperty(&play)))
            qCWarning(lcLibrary, "pre-plan cache: the render item does not show file %s; it opens when played",
                      qPrintable(file.guid));
    }
    for (int poll = 0; poll < kLoadPolls; ++poll) {
        int32_t loaded = 0;
        if (SUCCEEDED(core->IsLoaded(&loaded)) && loaded)
            break;
        QThread::msleep(kLoadPollMs);
    }
    if (renderItem) {
        player->RemoveRenderItem(renderItem);
        renderItem->Release();
    }
    return core;
}

void OvPrePlanCacher::recordCore(const QString &prePlanId, const st_ProgramFileInfoStru &file, IOrvaneMedia *core,
                                 const Take &take, bool recorded)
{
    QMutexLocker lock(&m_jobMutex);
    Entry &entry = m_entries[prePlanId];
    if (take.core)
        entry.takes.insert(file.guid, take);
    if (!recorded)
        return;
    entry.cores.insert(file.guid, core);
    const bool listed = std::any_of(entry.files.cbegin(), entry.files.cend(),
                                    [&file](const st_ProgramFileInfoStru &f) { return f.guid == file.guid; });
    if (!listed)
        entry.files.append(file);
}
