// The rasteriser's thread pool: one thread per processor the process may
// run on, and every job of a run done exactly once whatever the number of
// jobs and threads taking part, including runs started from inside a job;
// the threads a run takes follow its work and what its caller asks for, and
// runs asked for from several threads at once each do all their jobs.
#include "d3d9/D3D9ThreadPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <sched.h>

TEST(D3D9ThreadPool, StartsOneThreadPerProcessorTheProcessMayUse)
{
    if (std::getenv("OV_D3D9_THREADS"))
        GTEST_SKIP() << "OV_D3D9_THREADS sets the number";
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(D3D9ThreadPool::instance().startedThreads(), std::min(16, CPU_COUNT(&set)));
}

TEST(D3D9ThreadPool, EveryJobRunsOnceForAnyCountAndThreadLimit)
{
    D3D9ThreadPool& pool = D3D9ThreadPool::instance();
    const int started = pool.startedThreads();
    struct Case {
        int jobs;
        int limit;
    };
    const Case cases[] = {{1, started}, {2, started}, {started + 1, started}, {68, started},
                          {3, 1},       {68, 2},      {500, started}};
    for (const Case& c : cases) {
        pool.setThreadLimit(c.limit);
        // Several runs in a row: workers left over from one run must not
        // take or lose jobs of the next.
        for (int repeat = 0; repeat < 20; ++repeat) {
            auto hits = std::make_unique<std::atomic<int>[]>(size_t(c.jobs));
            pool.run(c.jobs, [&](int i) { hits[size_t(i)].fetch_add(1); });
            for (int i = 0; i < c.jobs; ++i)
                ASSERT_EQ(hits[size_t(i)].load(), 1) << c.jobs << " jobs, limit " << c.limit << ", job " << i;
        }
    }
    pool.setThreadLimit(started);
}

TEST(D3D9ThreadPool, RunsStartedInsideAJobRunInline)
{
    D3D9ThreadPool& pool = D3D9ThreadPool::instance();
    std::atomic<int> inner{0};
    pool.run(8, [&](int) { pool.run(4, [&](int) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 32);
}

// Light work is shared by one thread per kWorkPerThread pixel writes begun,
// heavier work by every thread, never more than the limit; with sizing off
// every run takes the limit.
TEST(D3D9ThreadPool, ThreadsForWorkGrowWithItUpToTheLimit)
{
    D3D9ThreadPool& pool = D3D9ThreadPool::instance();
    const int started = pool.startedThreads();
    constexpr int64_t unit = D3D9ThreadPool::kWorkPerThread;
    constexpr int light = D3D9ThreadPool::kLightThreads;
    const bool sized = pool.sizedByWork();
    pool.setSizedByWork(true);
    struct Case {
        int64_t work;
        int limit;
        int threads;
    };
    const Case cases[] = {{0, started, 1},
                          {1, started, 1},
                          {unit, started, 1},
                          {unit + 1, started, std::min(2, started)},
                          {light * unit, started, std::min(light, started)},
                          {light * unit + 1, started, started},
                          {100 * unit, started, started},
                          {INT64_MAX, started, started},
                          {100 * unit, 1, 1},
                          {light * unit, 2, std::min(2, started)}};
    for (const Case& c : cases) {
        pool.setThreadLimit(c.limit);
        EXPECT_EQ(pool.threadsFor(c.work), c.threads) << c.work << " with a limit of " << c.limit;
    }
    pool.setSizedByWork(false);
    pool.setThreadLimit(started);
    EXPECT_EQ(pool.threadsFor(1), started);
    pool.setSizedByWork(sized);
}

// A run asked to take n threads has its jobs done by at most n of them.
TEST(D3D9ThreadPool, ARunTakesNoMoreThreadsThanAskedFor)
{
    D3D9ThreadPool& pool = D3D9ThreadPool::instance();
    pool.setThreadLimit(pool.startedThreads());
    for (int threads : {1, 2, 3, pool.startedThreads()}) {
        for (int repeat = 0; repeat < 20; ++repeat) {
            std::mutex mutex;
            std::set<std::thread::id> seen;
            std::atomic<int> done{0};
            pool.run(
                64,
                [&](int) {
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        seen.insert(std::this_thread::get_id());
                    }
                    done.fetch_add(1);
                },
                threads);
            ASSERT_EQ(done.load(), 64);
            ASSERT_LE(int(seen.size()), threads) << "asked for " << threads;
        }
    }
}

// Render threads of several windows share the pool: runs asked for at once
// from several threads each have every job done exactly once before they
// return, however the workers of one run are still leaving it when the next
// starts.
TEST(D3D9ThreadPool, RunsFromSeveralThreadsAtOnceEachDoEveryJobOnce)
{
    D3D9ThreadPool& pool = D3D9ThreadPool::instance();
    pool.setThreadLimit(pool.startedThreads());
    constexpr int kCallers = 4, kRuns = 300;
    std::atomic<int> failures{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            for (int r = 0; r < kRuns; ++r) {
                const int jobs = 1 + (r * 7 + c * 13) % 70;
                auto hits = std::make_unique<std::atomic<int>[]>(size_t(jobs));
                pool.run(jobs, [&](int i) { hits[size_t(i)].fetch_add(1); }, 1 + (r + c) % 4);
                for (int i = 0; i < jobs; ++i)
                    if (hits[size_t(i)].load() != 1)
                        failures.fetch_add(1);
            }
        });
    }
    for (std::thread& t : callers)
        t.join();
    EXPECT_EQ(failures.load(), 0);
}
