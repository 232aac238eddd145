#include "engine/CPerformFunction.h"

#include "engine/OvEngineClock.h"

#include <QString>

#include <chrono>

CPerformFunction::~CPerformFunction()
{
    abandonPending();
}

bool CPerformFunction::isHeld(const std::wstring&)
{
    return false;
}

CPerformFunction::TaskPtr CPerformFunction::enqueue(Call call, const char* name, int64_t dueTime)
{
    auto task = std::make_shared<Task>();
    task->call = std::move(call);
    task->name = QString::fromUtf8(name ? name : "").toStdWString();
    task->dueTime = dueTime;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.push_back(task);
        ++m_postCount;
    }
    m_posted.notify_all();
    return task;
}

HRESULT CPerformFunction::waitFor(const TaskPtr& task)
{
    std::unique_lock<std::mutex> lock(task->doneMutex);
    task->doneSignal.wait(lock, [&] { return task->done; });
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
        name, dueTime);
    if (wait)
        waitFor(task);
}

HRESULT CPerformFunction::callAndWait(Call call, const char* name, int64_t dueTime)
{
    return waitFor(enqueue(std::move(call), name, dueTime));
}

HRESULT CPerformFunction::callAndWaitFor(Call call, const char* name, int timeoutMs, int64_t dueTime)
{
    return waitFor(enqueue(std::move(call), name, dueTime), timeoutMs);
}

bool CPerformFunction::processCalls()
{
    bool hadCalls;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        hadCalls = !m_pending.empty();
    }
    for (;;) {
        TaskPtr task;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_pending.empty())
                break;
            task = m_pending.front();
        }
        // The hold checks run outside the lock: a subclass rule may ask its media.
        if (IsDueTimeAhead(task->dueTime, GetEngineClock()) || isHeld(task->name))
            break;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_pending.empty() || m_pending.front() != task)
                continue;  // abandoned meanwhile
            m_pending.pop_front();
        }
        finish(task, task->call());
    }
    return hadCalls;
}

void CPerformFunction::waitForCalls(std::chrono::milliseconds idle, std::chrono::milliseconds busy)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t seen = m_postCount;
    m_posted.wait_for(lock, m_pending.empty() ? idle : busy, [&] { return m_postCount != seen; });
}

bool CPerformFunction::hasPending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_pending.empty();
}

size_t CPerformFunction::pendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

void CPerformFunction::abandonPending()
{
    std::deque<TaskPtr> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_pending);
    }
    for (const TaskPtr& task : dropped)
        finish(task, E_FAIL);
}
