#include "sources/ThreadPool.h"

#include "engine/PlayerCoreLog.h"

extern "C" {
#include <libavutil/error.h>
}

ThreadPool::~ThreadPool()
{
    stop();
}

void ThreadPool::start(int workers)
{
    {
        std::lock_guard<std::mutex> results(m_resultLock);
        std::lock_guard<std::mutex> tasks(m_taskLock);
        if (!m_workers.empty())
            return;  // already running
        m_stopped = false;
        m_workerCount = static_cast<size_t>(workers > 0 ? workers : 0);
    }
    for (int i = 0; i < workers; ++i)
        m_workers.emplace_back(&ThreadPool::workerLoop, this);
}

void ThreadPool::workerLoop()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_taskLock);
            m_taskSignal.wait(lock, [this] { return m_stopped || !m_tasks.empty(); });
            if (m_stopped)
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        m_taskSignal.notify_one();
        task();
    }
}

int ThreadPool::submitDecode(DecodeTask task)
{
    std::unique_lock<std::mutex> lock(m_resultLock);
    while (!m_stopped) {
        if (m_results.size() < m_workerCount) {
            m_results.push_back(enqueue(std::move(task)));
            m_resultCount.store(m_results.size());
            lock.unlock();
            m_resultSignal.notify_all();
            return 0;
        }
        m_resultSignal.wait(lock);
    }
    return AVERROR_EOF;
}

int ThreadPool::takeResult(SharedSample* sample)
{
    std::unique_lock<std::mutex> lock(m_resultLock);
    while (!m_stopped) {
        if (m_results.empty()) {
            m_resultSignal.wait(lock);
            continue;
        }
        std::future<SharedSample> oldest = std::move(m_results.front());
        m_results.pop_front();
        m_resultCount.store(m_results.size());
        lock.unlock();
        m_resultSignal.notify_all();
        SharedSample result;
        try {
            result = oldest.get();
        } catch (const std::future_error& error) {
            PlayerCoreLog::debugLog("Caught a future_error with code %d, msg:%s", error.code().value(), error.what());
        }
        if (sample)
            *sample = result;
        return result ? 0 : AVERROR(EINVAL);
    }
    return AVERROR_EOF;
}

void ThreadPool::pushResult(SharedSample sample)
{
    {
        std::lock_guard<std::mutex> lock(m_resultLock);
        std::promise<SharedSample> done;
        done.set_value(std::move(sample));
        m_results.push_back(done.get_future());
        m_resultCount.store(m_results.size());
    }
    m_resultSignal.notify_all();
}

void ThreadPool::clearResults()
{
    {
        std::lock_guard<std::mutex> lock(m_resultLock);
        m_results.clear();
        m_resultCount.store(0);
    }
    m_resultSignal.notify_all();
}

void ThreadPool::stop()
{
    {
        std::lock_guard<std::mutex> results(m_resultLock);
        std::lock_guard<std::mutex> tasks(m_taskLock);
        m_stopped = true;
    }
    m_resultSignal.notify_all();
    m_taskSignal.notify_all();
    for (std::thread& worker : m_workers)
        if (worker.joinable())
            worker.join();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_taskLock);
        dropped.swap(m_tasks);
    }
    dropped.clear();  // their futures become broken promises
    m_workers.clear();
}
