#pragma once
// The worker threads that rasterise in parallel: run() hands job indices
// 0 .. count-1 to the workers and the calling thread and returns when all are
// done. A run() from inside a job runs inline. There is a thread for each
// processor the process may run on; OV_D3D9_THREADS sets the number instead
// (1 = everything on the calling thread); setThreadLimit() uses fewer of them
// for later runs (measurements). A run wakes no more workers than it has
// jobs for, nor more than its caller asks for.
//
// Work is counted in pixel writes: one 32-bit pixel read and written, as
// a plain copy does (see threadsFor()). Each thread woken costs its wake-up
// and shares the caches and the memory bus with the others: one full-HD
// layer costs some 40 % more processor time on four threads than on one,
// and over twice as much on fifteen. So light work (a full-HD picture
// converted) is done on a few threads, about half a millisecond of it
// each, for less processor time; heavy work (many layers, 4K, effects)
// on all of them, where the time it takes matters more, the more so while
// decoders keep the other processors busy.
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class D3D9ThreadPool {
public:
    static D3D9ThreadPool& instance();

    // Pixel writes worth waking one more thread for, in light work.
    static constexpr int64_t kWorkPerThread = int64_t(1) << 21;
    // Light work is at most this many threads' worth; heavier takes all.
    static constexpr int kLightThreads = 3;

    // Threads a run() uses at most, the calling one included.
    int threadCount() const { return m_limit; }
    // At most `threads` threads (the calling one included) take part.
    void run(int count, const std::function<void(int)>& job, int threads = INT_MAX);
    // Runs band(first, end) over bands of rows 0 .. rows - 1 (at least
    // minRows rows each, about 32 bands for tall pictures) on the threads
    // worth waking for `work` pixel writes (all of them when not told).
    void runRows(int rows, const std::function<void(int, int)>& band, int minRows = 8, int64_t work = INT64_MAX);
    // The threads worth sharing `work` pixel writes: one per kWorkPerThread
    // begun up to kLightThreads of them, else (and when sizing by work is
    // off) threadCount(); never more than threadCount().
    int threadsFor(int64_t work) const;
    // At most n threads (at least 1, at most those started) take part in later runs.
    void setThreadLimit(int n);
    // Off, every run takes threadCount() threads whatever its work
    // (measurements of the sizing; on unless OV_D3D9_SIZED_BY_WORK=0).
    void setSizedByWork(bool on) { m_sizedByWork = on; }
    bool sizedByWork() const { return m_sizedByWork; }
    int startedThreads() const { return m_threadCount; }

    ~D3D9ThreadPool();

private:
    D3D9ThreadPool();
    void workerLoop();
    // Takes one of the run's places for helpers; false when none is left
    // or the run is over.
    bool takePlace(uint32_t generation);
    // Takes jobs of the run `generation` (its job list and count given) until none is left.
    void drain(uint32_t generation, const std::function<void(int)>* job, int count);
    // Blocks the caller of run() until every job of the run is done.
    void waitForJobs(int count);

    // What a run asks done, kept for a few runs: a worker that woke for
    // one reads it by the run's generation, and a run's entry is written
    // again only long after the run ended, so the entry it reads while the
    // run still hands out jobs is that run's.
    struct RunEntry {
        std::atomic<const std::function<void(int)>*> job{nullptr};
        std::atomic<int> count{0};
    };
    static constexpr uint32_t kRunEntries = 8;

    int m_threadCount = 1;
    std::atomic<int> m_limit{1};
    std::atomic<bool> m_sizedByWork{true};
    std::vector<std::thread> m_workers;
    std::mutex m_runMutex;  // one run() at a time
    uint32_t m_generation = 0;  // of the last run, under m_runMutex
    RunEntry m_runs[kRunEntries];
    // The words the threads of a run write each stand on a cache line of
    // their own: a band claimed must not pull in the line the caller
    // waits on, nor the one the sleepers wake on.
    static constexpr size_t kLine = 64;
    // The workers sleep on the generation of the last run (a futex): a run
    // wakes as many as it wants helping with one call, and none of them
    // queues for a lock on waking.
    alignas(kLine) std::atomic<uint32_t> m_wake{0};
    std::atomic<bool> m_stopping{false};
    // The run's generation (high half) and, in the low half, the places
    // for helpers left (m_places) and its next job (m_claim). Jobs are
    // taken without a lock: a band is a few microseconds of work, and
    // threads taking 68 of them through one mutex spend a good part of a
    // frame passing it around. A worker late from the run before finds
    // another generation and takes nothing of this one.
    alignas(kLine) std::atomic<uint64_t> m_places{0};
    alignas(kLine) std::atomic<uint64_t> m_claim{0};
    // Jobs done; each thread adds its own once it finds none left.
    alignas(kLine) std::atomic<int> m_finished{0};
    // The caller of run() sleeps here when the last jobs take long.
    alignas(kLine) std::mutex m_doneMutex;
    std::condition_variable m_done;
};
