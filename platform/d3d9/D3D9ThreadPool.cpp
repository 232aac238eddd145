#include "d3d9/D3D9ThreadPool.h"

#include "comlite/OvUsableProcessors.h"

#include <algorithm>
#include <cstdlib>

namespace {
thread_local bool t_insideJob = false;
}

D3D9ThreadPool& D3D9ThreadPool::instance()
{
    // Never destroyed: a render thread still drawing while the process
    // exits must find its workers.
    static D3D9ThreadPool& pool = *new D3D9ThreadPool;
    return pool;
}

D3D9ThreadPool::D3D9ThreadPool()
{
    int threads = OvUsableProcessors();
    if (const char* env = std::getenv("OV_D3D9_THREADS"))
        threads = std::atoi(env);
    m_threadCount = std::clamp(threads, 1, 16);
    m_limit = m_threadCount;
    if (const char* env = std::getenv("OV_D3D9_SIZED_BY_WORK"))
        m_sizedByWork = std::atoi(env) != 0;
    for (int i = 1; i < m_threadCount; ++i)
        m_workers.emplace_back([this] { workerLoop(); });
}

D3D9ThreadPool::~D3D9ThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers)
        t.join();
}

void D3D9ThreadPool::run(int count, const std::function<void(int)>& job, int threads)
{
    if (count <= 0)
        return;
    // Workers past the jobs' count would find none left.
    const int taking = std::min({count, m_limit.load(), threads});
    if (t_insideJob || taking <= 1) {
        for (int i = 0; i < count; ++i)
            job(i);
        return;
    }
    std::lock_guard<std::mutex> runLock(m_runMutex);
    // Kept here: the workers count m_helpers down as they wake.
    const int helpers = taking - 1;
    uint64_t generation;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_job = &job;
        m_count = count;
        m_next = 0;
        m_finished = 0;
        m_helpers = helpers;
        generation = ++m_generation;
    }
    if (helpers >= int(m_workers.size()))
        m_wake.notify_all();
    else
        for (int i = 0; i < helpers; ++i)
            m_wake.notify_one();
    drain(generation);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_finished == m_count; });
    m_job = nullptr;
}

// Takes jobs of the run `generation` until none is left; the caller of
// run() helps as well. A worker still here when the next run starts leaves
// it to those it woke: a run asked to take n threads takes no more.
void D3D9ThreadPool::drain(uint64_t generation)
{
    t_insideJob = true;
    for (;;) {
        int index;
        const std::function<void(int)>* job;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_job || m_next >= m_count || m_generation != generation)
                break;
            index = m_next++;
            job = m_job;
        }
        (*job)(index);
        bool last;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            last = ++m_finished == m_count;
        }
        if (last)
            m_done.notify_all();
    }
    t_insideJob = false;
}

void D3D9ThreadPool::workerLoop()
{
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || (m_generation != seen && m_job); });
            if (m_stopping)
                return;
            seen = m_generation;
            // As many workers as the run asked for help; the others sit it out.
            if (m_helpers <= 0)
                continue;
            --m_helpers;
        }
        drain(seen);
    }
}

void D3D9ThreadPool::runRows(int rows, const std::function<void(int, int)>& band, int minRows, int64_t work)
{
    const int bandRows = std::max(std::max(1, minRows), rows / 32);
    run((rows + bandRows - 1) / bandRows, [&](int b) { band(b * bandRows, std::min(rows, (b + 1) * bandRows)); },
        threadsFor(work));
}

int D3D9ThreadPool::threadsFor(int64_t work) const
{
    const int limit = m_limit.load();
    if (!m_sizedByWork.load(std::memory_order_relaxed) || work > kLightThreads * kWorkPerThread)
        return limit;
    return std::clamp(int((std::max<int64_t>(work, 1) + kWorkPerThread - 1) / kWorkPerThread), 1, limit);
}

void D3D9ThreadPool::setThreadLimit(int n)
{
    m_limit = std::clamp(n, 1, m_threadCount);
}
