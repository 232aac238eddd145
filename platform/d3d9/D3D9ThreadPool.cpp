#include "d3d9/D3D9ThreadPool.h"

#include "comlite/OvUsableProcessors.h"

#include <algorithm>
#include <cstdlib>

#include <emmintrin.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

namespace {
thread_local bool t_insideJob = false;

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "the wake word is waited on as a futex");

uint32_t* futexWord(std::atomic<uint32_t>* word)
{
    return reinterpret_cast<uint32_t*>(word);
}

// Sleeps while *word holds `seen` (or until a signal or a spurious wake).
void futexWait(std::atomic<uint32_t>* word, uint32_t seen)
{
    syscall(SYS_futex, futexWord(word), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
}

void futexWake(std::atomic<uint32_t>* word, int sleepers)
{
    syscall(SYS_futex, futexWord(word), FUTEX_WAKE_PRIVATE, sleepers, nullptr, nullptr, 0);
}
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
    m_stopping.store(true);
    m_wake.fetch_add(1, std::memory_order_release);
    futexWake(&m_wake, INT_MAX);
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
    const int helpers = taking - 1;
    const uint32_t generation = ++m_generation;
    RunEntry& entry = m_runs[generation % kRunEntries];
    entry.job.store(&job, std::memory_order_relaxed);
    entry.count.store(count, std::memory_order_relaxed);
    m_finished.store(0, std::memory_order_relaxed);
    m_claim.store(uint64_t(generation) << 32, std::memory_order_release);
    m_places.store(uint64_t(generation) << 32 | uint32_t(helpers), std::memory_order_release);
    m_wake.store(generation, std::memory_order_release);
    futexWake(&m_wake, helpers >= int(m_workers.size()) ? INT_MAX : helpers);
    drain(generation, &job, count);
    waitForJobs(count);
    // Workers waking from now on find the run over.
    m_places.store(uint64_t(generation) << 32, std::memory_order_release);
}

void D3D9ThreadPool::waitForJobs(int count)
{
    // The last bands are often a few microseconds from done when the caller
    // runs out of its own: it looks a while before it sleeps, as a sleeper
    // woken on a busy machine may wait far longer for its processor.
    constexpr auto kLooking = std::chrono::microseconds(50);
    const auto until = std::chrono::steady_clock::now() + kLooking;
    do {
        for (int i = 0; i < 64; ++i) {
            if (m_finished.load(std::memory_order_acquire) == count)
                return;
            _mm_pause();
        }
    } while (std::chrono::steady_clock::now() < until);
    std::unique_lock<std::mutex> lock(m_doneMutex);
    m_done.wait(lock, [&] { return m_finished.load(std::memory_order_acquire) == count; });
}

bool D3D9ThreadPool::takePlace(uint32_t generation)
{
    uint64_t places = m_places.load(std::memory_order_acquire);
    while (uint32_t(places >> 32) == generation && uint32_t(places) > 0)
        if (m_places.compare_exchange_weak(places, places - 1, std::memory_order_acq_rel, std::memory_order_acquire))
            return true;
    return false;
}

// Takes jobs of the run `generation` until none is left; the caller of
// run() helps as well. A claim made holds the run open (its job is not
// done), so the job list and count read for that generation were its own.
void D3D9ThreadPool::drain(uint32_t generation, const std::function<void(int)>* job, int count)
{
    t_insideJob = true;
    int done = 0;
    uint64_t claim = m_claim.load(std::memory_order_acquire);
    for (;;) {
        if (uint32_t(claim >> 32) != generation || int(uint32_t(claim)) >= count)
            break;
        if (!m_claim.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;
        (*job)(int(uint32_t(claim)));
        ++done;
        claim = m_claim.load(std::memory_order_acquire);
    }
    t_insideJob = false;
    // Counted once per thread, not per job: each count is a write to the
    // line the waiting caller reads, and a frame is dozens of bands.
    if (done > 0 && m_finished.fetch_add(done, std::memory_order_acq_rel) + done == count) {
        // Under the lock, so a caller about to sleep either saw the count
        // or sleeps before this wakes it.
        { std::lock_guard<std::mutex> lock(m_doneMutex); }
        m_done.notify_all();
    }
}

void D3D9ThreadPool::workerLoop()
{
    uint32_t seen = m_wake.load(std::memory_order_acquire);
    for (;;) {
        uint32_t generation;
        while ((generation = m_wake.load(std::memory_order_acquire)) == seen && !m_stopping.load())
            futexWait(&m_wake, seen);
        if (m_stopping.load())
            return;
        seen = generation;
        // As many workers as the run asked for help; the others sit it out.
        if (!takePlace(generation))
            continue;
        const RunEntry& entry = m_runs[generation % kRunEntries];
        drain(generation, entry.job.load(std::memory_order_relaxed), entry.count.load(std::memory_order_relaxed));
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
