#pragma once
// The worker threads that rasterise in parallel: run() hands job indices
// 0 .. count-1 to the workers and the calling thread and returns when all are
// done. A run() from inside a job runs inline. OV_D3D9_THREADS limits the
// number of threads (1 = everything on the calling thread).
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class D3D9ThreadPool {
public:
    static D3D9ThreadPool& instance();

    int threadCount() const { return m_threadCount; }
    void run(int count, const std::function<void(int)>& job);

    ~D3D9ThreadPool();

private:
    D3D9ThreadPool();
    void workerLoop();
    void drain();

    int m_threadCount = 1;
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
