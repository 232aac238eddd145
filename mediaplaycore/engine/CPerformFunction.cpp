#include "engine/CPerformFunction.h"

#include "engine/OvEngineClock.h"
#include "engine/PlayerCoreLog.h"

#include <chrono>

CPerformFunction::~CPerformFunction()
{
    abandonPending();
}

bool CPerformFunction::isHeld(const char*)
{
    return false;
}

CPerformFunction::TaskPtr CPerformFunction::enqueue(Call call, const char* name, int64_t dueTime, bool waited)
{
    auto task = std::make_shared<Task>();
    task->call = std::move(call);
    task->name = name ? name : "";
    task->dueTime = dueTime;
    std::vector<TaskPtr> spent;
    {
        // Woken under the lock: the owner may delete the queue as soon as it
        // has run the call, so nothing of it is touched after the unlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.push_back(task);
        ++m_postCount;
        spent.swap(m_spent);
        m_posted.notify_all();
        if (waited && m_onWaitedPost)
            m_onWaitedPost(task->name);
    }
    return task;
}

HRESULT CPerformFunction::waitFor(const TaskPtr& task)
{
    // A caller that waits this long has a stuck owner: say what it waits
    // behind, once per period, so that a hung host tells why in its log.
    constexpr std::chrono::seconds reportEvery(5);
    std::unique_lock<std::mutex> lock(task->doneMutex);
    while (!task->doneSignal.wait_for(lock, reportEvery, [&] { return task->done; })) {
        lock.unlock();
        PlayerCoreLog::errorLog("%s still waits for its owner thread; queued: %s", task->name,
                                pendingNames().c_str());
        lock.lock();
    }
    return task->result;
}

HRESULT CPerformFunction::waitFor(const TaskPtr& task, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(task->doneMutex);
    if (!task->doneSignal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return task->done; }))
        return OV_E_TIMEOUT;
    return task->result;
}

void CPerformFunction::finish(const TaskPtr& task, HRESULT result)
{
    {
        std::lock_guard<std::mutex> lock(task->doneMutex);
        task->result = result;
        task->done = true;
    }
    task->doneSignal.notify_all();
}

void CPerformFunction::post(std::function<void()> call, const char* name, int64_t dueTime, bool wait)
{
    TaskPtr task = enqueue(
        [call = std::move(call)]() {
            call();
            return S_OK;
        },
        name, dueTime, wait);
    if (wait)
        waitFor(task);
}

void CPerformFunction::postCall(Call call, const char* name, int64_t dueTime)
{
    enqueue(std::move(call), name, dueTime, false);
}

HRESULT CPerformFunction::callAndWait(Call call, const char* name, int64_t dueTime)
{
    return waitFor(enqueue(std::move(call), name, dueTime, true));
}

HRESULT CPerformFunction::callAndWaitFor(Call call, const char* name, int timeoutMs, int64_t dueTime)
{
    return waitFor(enqueue(std::move(call), name, dueTime, true), timeoutMs);
}

HRESULT CPerformFunction::callAndWaitWhile(Call call, const char* name, int64_t dueTime,
                                           const std::function<bool()>& ownerAlive)
{
    const TaskPtr task = enqueue(std::move(call), name, dueTime, true);
    if (!ownerAlive())
        abandonPending();
    return waitFor(task);
}

bool CPerformFunction::processCalls()
{
    return drain(nullptr);
}

bool CPerformFunction::processCallsWhile(const std::function<bool(const char*)>& mayRun)
{
    return drain(&mayRun);
}

// Calls posted while a batch runs are taken in the same drain, after it.
bool CPerformFunction::drain(const std::function<bool(const char*)>* mayRun)
{
    std::deque<TaskPtr> batch;
    std::vector<TaskPtr> spent;
    bool hadCalls = false;
    bool ran = false;
    bool stopped = false;
    uint64_t abandons = 0;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_spent.insert(m_spent.end(), spent.begin(), spent.end());
            spent.clear();
            // What was not run goes back ahead of the calls posted meanwhile.
            m_pending.insert(m_pending.begin(), batch.begin(), batch.end());
            batch.clear();
            m_batchLeft.store(0);
            if (stopped || m_pending.empty())
                break;
            batch.swap(m_pending);
            m_batchLeft.store(batch.size());
            abandons = m_abandons.load();
        }
        hadCalls = true;
        stopped = runBatch(batch, spent, abandons, mayRun);
        ran = ran || !spent.empty();
    }
    return mayRun ? ran : hadCalls;
}

bool CPerformFunction::runBatch(std::deque<TaskPtr>& batch, std::vector<TaskPtr>& spent, uint64_t abandons,
                                const std::function<bool(const char*)>* mayRun)
{
    while (!batch.empty()) {
        if (m_abandons.load() != abandons) {
            // Abandoned meanwhile: the rest of the batch was queued too.
            m_batchLeft.store(0);
            abandon(batch);
            batch.clear();
            return true;
        }
        TaskPtr& task = batch.front();
        // The hold checks run outside the lock: a subclass rule may ask its media.
        if (IsDueTimeAhead(task->dueTime, GetEngineClock()) || isHeld(task->name)
            || (mayRun && !(*mayRun)(task->name)))
            return true;
        m_batchLeft.fetch_sub(1);
        if (m_beforeEachCall && !mayRun)
            m_beforeEachCall(task->name);
        finish(task, task->call());
        // The call's captures end here, on the owner thread, as they always did.
        task->call = nullptr;
        spent.push_back(std::move(task));
        batch.pop_front();
    }
    return false;
}

void CPerformFunction::waitForCalls(std::chrono::milliseconds idle, std::chrono::milliseconds busy)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t seen = m_postCount;
    m_posted.wait_for(lock, m_pending.empty() ? idle : busy, [&] { return m_postCount != seen; });
}

bool CPerformFunction::hasPending() const
{
    return pendingCount() != 0;
}

size_t CPerformFunction::pendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size() + m_batchLeft.load();
}

std::string CPerformFunction::namesOf(const std::deque<TaskPtr>& tasks, std::string names)
{
    for (const TaskPtr& task : tasks)
        names += (names.empty() ? "" : ", ") + std::string(task->name);
    return names;
}

std::string CPerformFunction::pendingNames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const size_t taken = m_batchLeft.load();
    return namesOf(m_pending, taken ? std::to_string(taken) + " taken by the owner" : std::string());
}

void CPerformFunction::abandonPending()
{
    std::deque<TaskPtr> dropped;
    std::vector<TaskPtr> spent;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_pending);
        spent.swap(m_spent);
        m_abandons.fetch_add(1);
    }
    // A call that never runs is one its poster asked for: say which.
    if (!dropped.empty())
        PlayerCoreLog::debugLog("%zu queued call(s) dropped without running: %s", dropped.size(),
                                namesOf(dropped).c_str());
    abandon(dropped);
}

void CPerformFunction::abandon(std::deque<TaskPtr>& tasks)
{
    for (const TaskPtr& task : tasks)
        finish(task, E_FAIL);
}
