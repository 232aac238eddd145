// The rasteriser's thread pool: one thread per processor the process may
// run on, and every job of a run done exactly once whatever the number of
// jobs and threads taking part, including runs started from inside a job.
#include "d3d9/D3D9ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <algorithm>
#include <memory>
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
