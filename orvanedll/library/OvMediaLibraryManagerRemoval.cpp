// The media manager's initialisation jobs, and the removal of items, trees
// and whole libraries.
#include "library/OvMediaLibraryManager.h"

#include "library/OvFileWatcher.h"
#include "library/OvLibraryLog.h"
#include "library/OvLibraryMessages.h"
#include "library/OvPrePlanMediaItem.h"

#include "media/OvCoreMediaUser.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "containers/OvHashRoom.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"

#include <QRunnable>
#include <QThread>

#include <chrono>
#include <thread>

void OvMediaLibraryManager::startJob(OvMediaItemBase *item)
{
    if (!item)
        return;
    std::shared_ptr<OvMediaItemBase> handle = itemHandle(item->safeId());
    if (handle.get() != item) {
        qCWarning(lcLibrary, "media item %s is not in the library, it is not initialised", qUtf8Printable(item->safeId()));
        return;
    }
    queueJob(std::move(handle));
}

void OvMediaLibraryManager::queueJob(std::shared_ptr<OvMediaItemBase> handle)
{
    if (isBatching()) {
        m_heldJobs.push_back(std::move(handle));
        return;
    }
    OvMediaItemBase *item = handle.get();
    // The queue holds the item's handle, so a removal or clear that stops
    // waiting never frees an item under its running initialisation.
    std::lock_guard<std::mutex> lock(m_jobMutex);
    if (!enqueueJob(item, handle))
        return;
    m_queuedCount.store(m_pendingJobs.size(), std::memory_order_release);
    if (!isBatching())
        startWorkers();
}

void OvMediaLibraryManager::queueAddedJob(std::shared_ptr<OvMediaItemBase> handle, bool eventsRan)
{
    // An item added on its own, or one of the first few of a quick
    // succession, is queued at once: its caller may wait for the run to
    // start without letting the event loop run. The later items of a loop
    // are held and handed over many at a time, so the workers neither meet
    // the main thread at the queue's lock for each one nor take turns with
    // it on a core item by item.
    constexpr int queuedAtOnce = 8;
    constexpr size_t handedOverTogether = 512;
    m_addedSinceEvents = eventsRan ? 1 : m_addedSinceEvents + 1;
    if (m_addedSinceEvents <= queuedAtOnce) {
        // The ones held before it go first.
        handOverHeldJobs();
        queueJob(std::move(handle));
        return;
    }
    holdJob(std::move(handle));
    if (m_heldJobs.size() >= handedOverTogether)
        handOverHeldJobs();
}

void OvMediaLibraryManager::holdJob(std::shared_ptr<OvMediaItemBase> handle)
{
    m_heldJobs.push_back(std::move(handle));
    if (m_handOverPosted || isBatching())
        return;
    // The items of a loop that ends between two hand-overs of addItem, or a
    // lone item added soon after another, go when the loop returns.
    m_handOverPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_handOverPosted = false;
            handOverHeldJobs();
        },
        Qt::QueuedConnection);
}

void OvMediaLibraryManager::handOverHeldJobs()
{
    if (m_heldJobs.empty() || isBatching())
        return;
    // Handles of items queued twice go after the lock is left.
    std::vector<std::shared_ptr<OvMediaItemBase>> dropped;
    std::lock_guard<std::mutex> lock(m_jobMutex);
    queueHeldJobs(dropped);
    startWorkers();
}

void OvMediaLibraryManager::queueHeldJobs(std::vector<std::shared_ptr<OvMediaItemBase>> &dropped)
{
    for (std::shared_ptr<OvMediaItemBase> &handle : m_heldJobs) {
        if (!enqueueJob(handle.get(), handle))
            dropped.push_back(std::move(handle));
    }
    m_heldJobs.clear();
    m_queuedCount.store(m_pendingJobs.size(), std::memory_order_release);
}

// Called with m_jobMutex held. The look-up that finds the item not queued
// is the one that queues it; a handle not taken stays with the caller.
bool OvMediaLibraryManager::enqueueJob(OvMediaItemBase *item, std::shared_ptr<OvMediaItemBase> &handle)
{
    // The table keeps the room it grew to: workers taking items as they
    // come would otherwise shrink it, and the next items grow it again.
    OvHashRoom::growAhead(m_queuedJobs);
    bool added = false;
    auto *queued = m_queuedJobs.insert(item, &added);
    if (!added)
        return false;
    *queued = m_pendingJobs.push(std::move(handle));
    return true;
}

// Called with m_jobMutex held.
void OvMediaLibraryManager::startWorkers()
{
    // Workers not running an item take the next ones; more start only for
    // the items none of them will take.
    const int allowed = std::min(mostWorkers, m_workerCap + m_extraWorkers);
    while (m_runningWorkers < allowed && size_t(m_runningWorkers - m_busyWorkers) < m_pendingJobs.size()) {
        ++m_runningWorkers;
        m_jobs.start(QRunnable::create([this] { runQueuedJobs(); }), 0);
    }
    // Only a sleeping worker needs the system's wake-up; one that is busy or
    // looking out for the next item finds it on its own.
    if (m_sleepingWorkers > 0 && m_lookingWorkers == 0 && !m_pendingJobs.empty())
        m_jobQueued.notify_one();
    // Items wait for the workers there are: see later whether their runs
    // still end. The timer belongs to the main thread.
    if (!m_pendingJobs.empty() && m_runningWorkers >= allowed && !m_stallCheck.isActive()) {
        m_endedRunsAtCheck = m_endedRuns;
        if (QThread::currentThread() == thread())
            m_stallCheck.start();
        else
            QMetaObject::invokeMethod(&m_stallCheck, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    }
}

void OvMediaLibraryManager::checkStalledWorkers()
{
    std::lock_guard<std::mutex> lock(m_jobMutex);
    if (m_pendingJobs.empty())
        return;
    // No run ended for a whole interval while every worker holds an item:
    // they wait on files that do not answer, and one more takes the rest.
    if (m_endedRuns == m_endedRunsAtCheck && m_busyWorkers >= m_runningWorkers
        && m_workerCap + m_extraWorkers < mostWorkers) {
        ++m_extraWorkers;
        qCWarning(lcLibrary, "no media item finished initialising for %d ms while %d wait; %d workers now",
                  stalledWorkerMs, int(m_pendingJobs.size()), m_workerCap + m_extraWorkers);
    }
    startWorkers();
}

// A worker whose queue ran dry looks out for the next item a little while
// before it sleeps: items added in a loop are then taken without waking a
// thread each time.
void OvMediaLibraryManager::waitForQueuedJob(std::unique_lock<std::mutex> &lock)
{
    // Long enough to bridge the additions of a loop, short enough that idle
    // workers neither spin nor stay around long.
    constexpr auto lookOut = std::chrono::microseconds(200);
    constexpr auto linger = std::chrono::milliseconds(100);
    ++m_lookingWorkers;
    lock.unlock();
    const auto until = std::chrono::steady_clock::now() + lookOut;
    while (m_queuedCount.load(std::memory_order_acquire) == 0 && !m_workersLeave.load(std::memory_order_acquire)
           && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    lock.lock();
    --m_lookingWorkers;
    if (!m_pendingJobs.empty() || m_workersLeave)
        return;
    ++m_sleepingWorkers;
    m_jobQueued.wait_for(lock, linger, [this] { return !m_pendingJobs.empty() || m_workersLeave; });
    --m_sleepingWorkers;
}

void OvMediaLibraryManager::runQueuedJobs()
{
    for (;;) {
        std::shared_ptr<OvMediaItemBase> handle;
        {
            std::unique_lock<std::mutex> lock(m_jobMutex);
            if (m_pendingJobs.empty() && !m_workersLeave)
                waitForQueuedJob(lock);
            if (m_pendingJobs.empty()) {
                --m_runningWorkers;
                // Workers started for stalled ones go as workers end.
                m_extraWorkers = std::max(0, std::min(m_extraWorkers, m_runningWorkers - m_workerCap));
                break;
            }
            m_pendingJobs.takeFront(handle);
            m_queuedCount.store(m_pendingJobs.size(), std::memory_order_release);
            m_queuedJobs.remove(handle.get());
            m_runningJobs.insert(handle.get());
            ++m_busyWorkers;
        }
        handle->run();
        bool firstFinished = false;
        {
            std::lock_guard<std::mutex> lock(m_jobMutex);
            // No longer busy from here: the main thread may drop the item
            // before this worker comes round for the next one.
            m_runningJobs.remove(handle.get());
            --m_busyWorkers;
            ++m_endedRuns;
            firstFinished = m_finishedJobs.empty();
            m_finishedJobs.push_back(std::move(handle));
        }
        // The item may have left the library meanwhile; its last handle is
        // dropped on the main thread, where the item lives. One call there
        // takes every handle finished until it runs: a thousand items added
        // at once post one event, not a thousand.
        if (firstFinished)
            QMetaObject::invokeMethod(this, [this] { dropFinishedJobs(); }, Qt::QueuedConnection);
    }
}

void OvMediaLibraryManager::keepJobTablesRoom()
{
    // Room for the few items of a quick succession; a larger batch makes
    // room of its own.
    constexpr int tableFloor = 64;
    OvHashRoom::makeRoom(m_queuedJobs, tableFloor);
    OvHashRoom::makeRoom(m_runningJobs, tableFloor);
}

void OvMediaLibraryManager::dropFinishedJobs()
{
    std::vector<std::shared_ptr<OvMediaItemBase>> finished;
    {
        std::lock_guard<std::mutex> lock(m_jobMutex);
        finished.swap(m_finishedJobs);
    }
    // Outside the lock: an item that goes with its handle may ask for it.
    finished.clear();
}

bool OvMediaLibraryManager::initialisationsPending() const
{
    if (!m_heldJobs.empty())
        return true;
    std::lock_guard<std::mutex> lock(m_jobMutex);
    return !m_pendingJobs.empty() || m_busyWorkers > 0;
}

bool OvMediaLibraryManager::endWorkers(int waitMs)
{
    {
        std::lock_guard<std::mutex> lock(m_jobMutex);
        // Workers already started find the queue empty and end.
        m_heldJobs.clear();
        m_queuedJobs.clear();
        keepJobTablesRoom();
        m_pendingJobs.clear();
        m_queuedCount.store(0, std::memory_order_release);
        m_workersLeave.store(true, std::memory_order_release);
    }
    m_jobQueued.notify_all();
    const bool ended = m_jobs.waitForDone(waitMs);
    std::lock_guard<std::mutex> lock(m_jobMutex);
    m_workersLeave.store(false, std::memory_order_release);
    return ended;
}

void OvMediaLibraryManager::runJob(OvMediaItemBase *item)
{
    if (item)
        item->initialize();
}

bool OvMediaLibraryManager::takeBackJob(OvMediaItemBase *item)
{
    // A held item, most likely one of the last held.
    bool taken = false;
    for (auto held = m_heldJobs.size(); held-- > 0;)
        if (m_heldJobs[held].get() == item) {
            m_heldJobs.erase(m_heldJobs.begin() + std::ptrdiff_t(held));
            taken = true;
        }
    std::lock_guard<std::mutex> lock(m_jobMutex);
    const auto *queued = m_queuedJobs.find(item);
    if (!queued)
        return taken;
    std::shared_ptr<OvMediaItemBase> handle;
    m_pendingJobs.take(*queued, handle);
    m_queuedCount.store(m_pendingJobs.size(), std::memory_order_release);
    m_queuedJobs.remove(item);
    return true;
}

bool OvMediaLibraryManager::isInitialising(OvMediaItemBase *item)
{
    std::lock_guard<std::mutex> lock(m_jobMutex);
    return m_runningJobs.contains(item);
}

void OvMediaLibraryManager::waitForInitialisation(OvMediaItemBase *item)
{
    if (takeBackJob(item) || m_noJobsRun)
        return;
    if ((item->mediaType() & ~officeKindsMask) == 0 || item->sourceState() == SS_Missing ||
        item->initState() != IS_Initialising)
        return;
    const bool timedOut = InvokerHelper::waitUntil(
        removeWaitMs, [item] { return item->initState() != IS_Initialising; },
        QEventLoop::ExcludeUserInputEvents);
    if (timedOut && item->initState() == IS_Initialising)
        qCWarning(lcLibrary, "media item %s still initialises after %d ms; it is removed, its job keeps it until it ends",
                  qUtf8Printable(item->safeId()), removeWaitMs);
}

bool OvMediaLibraryManager::isRegistered(OvMediaItemBase *item) const
{
    std::lock_guard<std::mutex> lock(m_registryMutex);
    const auto entry = m_items.constFind(item->safeId());
    return entry != m_items.cend() && entry->item.get() == item;
}

QList<OvCoreMediaUser *> OvMediaLibraryManager::everyUserOf(OvMediaItemBase *item)
{
    QList<OvCoreMediaUser *> users = item->users();
    for (OvCoreMediaUser *user : item->allCoreUsers())
        if (!users.contains(user))
            users.append(user);
    return users;
}

void OvMediaLibraryManager::detachUsers(OvMediaItemBase *item)
{
    for (OvCoreMediaUser *user : everyUserOf(item))
        user->detach(item);
}

bool OvMediaLibraryManager::mayRemove(OvMediaItemBase *item, bool usersCount) const
{
    if (!item || !isRegistered(item))
        return false;
    if (!item->tryLockForWrite()) {
        qCInfo(lcLibrary, "media item %s is in use, it stays", qUtf8Printable(item->safeId()));
        return false;
    }
    item->unlock();
    if (item->hasCores() || (usersCount && item->hasUsers())) {
        qCInfo(lcLibrary, "media item %s is still played, it stays", qUtf8Printable(item->safeId()));
        return false;
    }
    return true;
}

bool OvMediaLibraryManager::removeItem(OvMediaItemBase *item)
{
    // A worker that initialises the item holds its lock for a moment: that
    // is no use that keeps the item, so the removal waits for it first.
    // Items that never say they initialise (clocks, texts) are waited for
    // here too.
    if (item && isRegistered(item) && isInitialising(item))
        InvokerHelper::waitUntil(
            removeWaitMs, [this, item] { return !isInitialising(item); }, QEventLoop::ExcludeUserInputEvents);
    // Every refusal comes before the first change, so a refused item stays
    // exactly as it was.
    if (!mayRemove(item, true))
        return false;
    waitForInitialisation(item);
    // The wait ran events; the item may have been removed meanwhile.
    const QString guid = item->safeId();
    std::shared_ptr<OvMediaItemBase> handle = itemHandle(guid);
    if (handle.get() != item)
        return false;

    item->markRemoved();
    OvMsgEngine::instance()->sendPointer(item, OvLibraryMessage::ItemLeaving, item, false);
    if (item->parent())
        item->parent()->removeChild(item, false);
    OvMsgEngine::instance()->sendPointer(OvLibraryMessage::ItemLeftGroup, item, false);
    OvSafeObject::invalidate(item);
    item->flushPostedEvents();
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        const auto entry = m_items.find(guid);
        if (entry != m_items.end()) {
            unindexPath(guid, *entry);
            m_items.erase(entry);
        }
    }
    if (item->mediaType() & fileKindsMask)
        m_watcher->removeFile(item->path());
    // Outside the registry lock: giving cores back re-enters the core
    // registry.
    item->releaseAll();
    forgetRemovedItem(item);
    return true;
}

bool OvMediaLibraryManager::deleteItem(OvMediaItemBase *item)
{
    // The refusals of removeItem are checked before the users are touched,
    // so that a refused delete leaves every play list and pre-plan as it was.
    if (!mayRemove(item, false))
        return false;
    detachUsers(item);
    return removeItem(item);
}

void OvMediaLibraryManager::forgetRemovedItem(OvMediaItemBase *item)
{
    if (m_realPrePlan == item)
        m_realPrePlan = nullptr;
    if (m_preEditPrePlan == item)
        m_preEditPrePlan = nullptr;
    if (m_realKv == item)
        m_realKv = nullptr;
    if (m_preEditKv == item)
        m_preEditKv = nullptr;
    for (auto copy = m_watchedCopies.begin(); copy != m_watchedCopies.end();) {
        if (copy.value() != item->safeId()) {
            ++copy;
            continue;
        }
        m_watcher->removeFile(copy.key());
        copy = m_watchedCopies.erase(copy);
    }
    if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item)) {
        if (prePlan->kvShortcut() != -1)
            OvMsgEngine::instance()->sendSignal(OvLibraryMessage::KvKeysChanged, true);
        handOverClones(prePlan);
    }
}

bool OvMediaLibraryManager::removeNodeTree(OvMediaNode *node)
{
    if (!isAlive(node))
        return false;
    bool emptied = true;
    node->touch();
    const QList<OvMediaNode *> children = node->children();
    for (OvMediaNode *child : children) {
        if (child->kind() == OvMediaNode::MediaItemNode)
            emptied = removeItem(static_cast<OvMediaItemBase *>(child)) && emptied;
        else
            emptied = removeNodeTree(child) && emptied;
    }
    node->releaseTouch();
    if (!emptied)
        return false;

    if (m_activeGroup == node)
        m_activeGroup = nullptr;
    OvMsgEngine::instance()->sendPointer(OvLibraryMessage::GroupDeleting, node, false);
    if (node->parent())
        node->parent()->removeChild(node, false);
    OvSafeObject::invalidate(node);
    if (node != m_root.get())
        delete node;
    return true;
}

void OvMediaLibraryManager::clear()
{
    // Ending the workers drops the jobs still queued: their items stay
    // "initialising" for good, and a removal that waited for each of them
    // held a project's close for its time-out per item.
    const bool workersEnded = endWorkers(clearWaitMs);
    if (!workersEnded)
        qCWarning(lcLibrary, "media initialisations still run after %d ms; their items stay alive until they end",
                  clearWaitMs);
    OvMsgEngine::instance()->sendSignal(OvLibraryMessage::KvKeysChanged, true);

    // Each group gives its items back from its front, so removing them in
    // the groups' own order keeps the clear linear.
    QList<OvMediaItemBase *> prePlans, playLists, others;
    for (OvMediaItemBase *item : itemsInTreeOrder()) {
        if (item->mediaType() == MT_PrePlan)
            prePlans.append(item);
        else if (item->mediaType() == MT_PlayList)
            playLists.append(item);
        else
            others.append(item);
    }
    m_noJobsRun = workersEnded;
    for (const QList<OvMediaItemBase *> &items : {prePlans, playLists, others})
        for (OvMediaItemBase *item : items)
            removeItem(item);
    m_noJobsRun = false;
    for (OvMediaGroup *group : topGroups())
        removeNodeTree(group);
    m_watcher->clear();

    // Project close runs unattended too: leftovers are logged, never asked
    // about in a box.
    ItemTable left;
    {
        std::lock_guard<std::mutex> lock(m_registryMutex);
        // Each removal above took its entry out and left the room, as the
        // path indexes keep theirs: the next project's items fill it instead
        // of growing a new table from nothing.
        if (!m_items.isEmpty())
            left.swap(m_items);
        for (auto entry = left.cbegin(); entry != left.cend(); ++entry)
            unindexPath(entry.key(), entry.value());
    }
    if (!left.isEmpty())
        qCWarning(lcLibrary, "%d media items were still in use when the libraries were cleared; they are forgotten",
                  left.size());
}
