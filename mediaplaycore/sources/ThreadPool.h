#pragma once
// Runs picture decodes on several worker threads and hands the results back
// strictly in submission order. The result list is bounded by the number of
// workers, so at most that many decodes are outstanding.
#include "sources/CMediaSample.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

class ThreadPool {
public:
    using SharedSample = std::shared_ptr<CMediaSample>;
    // Decodes one picture; yields the sample, or null when the decode failed.
    using DecodeTask = std::function<SharedSample()>;

    ThreadPool() = default;
    ~ThreadPool();

    void start(int workers);
    // Queues a task; throws std::runtime_error("enqueue on stopped ThreadPool") when stopped.
    template <class F>
    std::future<std::invoke_result_t<F>> enqueue(F&& closure);
    // 0 when queued (blocks while the result list is full); AVERROR_EOF when stopped.
    int submitDecode(DecodeTask task);
    // 0 with the oldest result; -22 when that decode yielded nothing; AVERROR_EOF when stopped.
    int takeResult(SharedSample* sample);
    // Appends a result that is already complete (a marker keeps its place among the frames).
    void pushResult(SharedSample sample);
    void clearResults();
    // Stops and joins the workers; queued tasks never run.
    void stop();
    // Length of the result list, read without the lock (statistics).
    size_t pendingResults() const { return m_resultCount.load(); }

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

private:
    void workerLoop();

    std::vector<std::thread> m_workers;
    std::deque<std::function<void()>> m_tasks;
    std::mutex m_taskLock;
    std::condition_variable m_taskSignal;
    std::deque<std::future<SharedSample>> m_results;
    std::atomic<size_t> m_resultCount{0};
    std::mutex m_resultLock;
    std::condition_variable m_resultSignal;
    bool m_stopped = true;
    size_t m_workerCount = 0;  // guarded by both locks, like m_stopped
};

template <class F>
std::future<std::invoke_result_t<F>> ThreadPool::enqueue(F&& closure)
{
    using Result = std::invoke_result_t<F>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(closure));
    std::future<Result> future = task->get_future();
    {
        std::lock_guard<std::mutex> lock(m_taskLock);
        if (m_stopped)
            throw std::runtime_error("enqueue on stopped ThreadPool");
        m_tasks.emplace_back([task] { (*task)(); });
    }
    m_taskSignal.notify_one();
    return future;
}
