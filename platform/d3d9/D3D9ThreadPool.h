#pragma once
// The worker threads that rasterise in parallel: run() hands job indices
// 0 .. count-1 to the workers and the calling thread and returns when all are
// done. A run() from inside a job runs inline. There is a thread for each
// processor the process may run on; OV_D3D9_THREADS sets the number instead
// (1 = everything on the calling thread); setThreadLimit() uses fewer of them
// for later runs (measurements). A run wakes no more workers than it has
// jobs for.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class D3D9ThreadPool {
public:
    static D3D9ThreadPool& instance();

    // Threads a run() uses, the calling one included.
    int threadCount() const { return m_limit; }
    void run(int count, const std::function<void(int)>& job);
    // Runs band(first, end) over bands of rows 0 .. rows - 1 (at least
    // minRows rows each, about 32 bands for tall pictures).
    void runRows(int rows, const std::function<void(int, int)>& band, int minRows = 8);
    // At most n threads (at least 1, at most those started) take part in later runs.
    void setThreadLimit(int n);
    int startedThreads() const { return m_threadCount; }

    ~D3D9ThreadPool();

private:
    D3D9ThreadPool();
    void workerLoop();
    void drain();

    int m_threadCount = 1;
    std::atomic<int> m_limit{1};
    int m_helpers = 0;   // workers the current run still wakes, under m_mutex
    std::vector<std::thread> m_workers;
    std::mutex m_runMutex;  // one run() at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_job = nullptr;
    int m_count = 0;
    int m_next = 0;
    int m_finished = 0;
    uint64_t m_generation = 0;
    bool m_stopping = false;
};
