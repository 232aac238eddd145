#include "taskpool/OvThreadPool.h"
#include "support/OvLogCapture.h"
#include "support/OvTsanQtSuppressions.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <memory>
#include <algorithm>
#include <ostream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto kTimeout = 10s;

// Closures that block until the test opens the gate, recording what ran.
class Gate
{
public:
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Each closure: note its start, wait for the gate, note its end.
    std::function<void()> task(int id)
    {
        return [this, id] {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_started.push_back(id);
            m_maxRunning = std::max(m_maxRunning, ++m_running);
            m_changed.notify_all();
            m_changed.wait_for(lock, kTimeout, [this] { return m_open; });
            --m_running;
            ++m_finished;
        };
    }
    bool waitForStarted(size_t n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kTimeout, [&] { return m_started.size() >= n; });
    }
    std::vector<int> started() const { std::lock_guard<std::mutex> l(m_mutex); return m_started; }
    int maxRunning() const { std::lock_guard<std::mutex> l(m_mutex); return m_maxRunning; }
    int finished() const { std::lock_guard<std::mutex> l(m_mutex); return m_finished; }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    std::vector<int> m_started;
    int m_running = 0;
    int m_maxRunning = 0;
    int m_finished = 0;
};

class ThreadPoolTest : public ::testing::Test
{
protected:
    // Enough global threads that the pool's own limit is what is tested,
    // whatever the number of cores.
    void SetUp() override { QThreadPool::globalInstance()->setMaxThreadCount(16); }
};

struct LimitCase
{
    int maxThreads;
    int tasks;
};

void PrintTo(const LimitCase &c, std::ostream *os) { *os << c.maxThreads << " runners, " << c.tasks << " closures"; }

class ThreadPoolLimit : public ThreadPoolTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ThreadPoolLimit, RunsAtMostMaxThreadsAtOnceStartingInQueueOrder)
{
    const LimitCase c = GetParam();
    Gate gate;
    OvThreadPool pool(c.maxThreads);
    for (int i = 0; i < c.tasks; ++i)
        pool.addTask(gate.task(i));

    const int expectedRunning = std::min(c.maxThreads, c.tasks);
    ASSERT_TRUE(gate.waitForStarted(size_t(expectedRunning)));
    std::this_thread::sleep_for(50ms); // give an extra runner a chance to show up
    EXPECT_EQ(int(gate.started().size()), expectedRunning);
    EXPECT_EQ(pool.count(), expectedRunning);
    EXPECT_EQ(pool.pendingCount(), c.tasks - expectedRunning);

    gate.open();
    ASSERT_TRUE(pool.waitForIdle(10000));
    EXPECT_EQ(gate.finished(), c.tasks);
    EXPECT_LE(gate.maxRunning(), c.maxThreads);
    if (c.maxThreads == 1) {
        std::vector<int> order(size_t(c.tasks));
        for (int i = 0; i < c.tasks; ++i)
            order[size_t(i)] = i;
        EXPECT_EQ(gate.started(), order);
    } else {
        // Several runners take closures in queue order, though which runner
        // notes its start first may vary: the first maxThreads started first.
        const std::vector<int> started = gate.started();
        std::vector<int> firstStarted(started.begin(), started.begin() + expectedRunning);
        std::sort(firstStarted.begin(), firstStarted.end());
        for (int i = 0; i < expectedRunning; ++i)
            EXPECT_EQ(firstStarted[size_t(i)], i);
    }
    EXPECT_EQ(pool.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreadPoolLimit,
                         ::testing::Values(LimitCase{4, 10}, LimitCase{1, 5}, LimitCase{4, 2}, LimitCase{3, 3}),
                         [](const ::testing::TestParamInfo<LimitCase> &info) {
                             return "max" + std::to_string(info.param.maxThreads) + "_tasks"
                                 + std::to_string(info.param.tasks);
                         });

TEST_F(ThreadPoolTest, ClearDropsWaitingClosuresWhileRunningOnesFinish)
{
    Gate gate;
    OvThreadPool pool(4);
    for (int i = 0; i < 10; ++i)
        pool.addTask(gate.task(i));
    ASSERT_TRUE(gate.waitForStarted(4));

    pool.clear();
    EXPECT_EQ(pool.pendingCount(), 0);
    EXPECT_FALSE(pool.waitForIdle(20)) << "the running closures are not cut short";

    gate.open();
    waitForZeroCount(&pool);
    EXPECT_EQ(pool.count(), 0);
    EXPECT_EQ(gate.finished(), 4);
    EXPECT_EQ(gate.started().size(), 4u);

    // No stopped state: the pool takes new work at once.
    std::promise<void> ran;
    pool.addTask([&ran] { ran.set_value(); });
    EXPECT_EQ(ran.get_future().wait_for(kTimeout), std::future_status::ready);
}

TEST_F(ThreadPoolTest, WaitOnAPoolThatNeverRanReturnsAtOnce)
{
    OvThreadPool pool(4);
    waitForZeroCount(&pool);
    EXPECT_TRUE(pool.waitForIdle(0));
    waitForZeroCount(nullptr);
}

// A closure added just as the last runner finds the queue empty must still
// get a runner: each closure queues the next one from the test thread right
// after it signalled, which is when its runner is retiring.
TEST_F(ThreadPoolTest, ClosureAddedWhileLastRunnerRetiresStillRuns)
{
    OvThreadPool pool(1);
    constexpr int kRounds = 2000;
    for (int round = 0; round < kRounds; ++round) {
        std::promise<void> ran;
        pool.addTask([&ran] { ran.set_value(); });
        if (ran.get_future().wait_for(kTimeout) != std::future_status::ready) {
            ADD_FAILURE() << "closure of round " << round << " never ran";
            std::_Exit(1);
        }
    }
    ASSERT_TRUE(pool.waitForIdle(10000));
    EXPECT_EQ(pool.count(), 0);
}

TEST_F(ThreadPoolTest, DestructionDropsWaitingClosuresAndWaitsForRunningOnes)
{
    Gate gate;
    auto *pool = new OvThreadPool(2);
    auto dropped = std::make_shared<int>(0);
    for (int i = 0; i < 2; ++i)
        pool->addTask(gate.task(i));
    for (int i = 0; i < 5; ++i)
        pool->addTask([dropped] { ++*dropped; });
    ASSERT_TRUE(gate.waitForStarted(2));

    std::atomic<bool> destroyed{false};
    auto destroyer = std::async(std::launch::async, [pool, &destroyed] {
        delete pool;
        destroyed = true;
    });
    // The pool lives until the gate opens (the destructor waits for the
    // running closures), so it can be asked when the destructor has dropped
    // the waiting ones; a loaded machine may take long to start the thread.
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (pool->pendingCount() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(destroyed.load()) << "the destructor waits for running closures";
    gate.open();
    if (destroyer.wait_for(kTimeout) != std::future_status::ready) {
        ADD_FAILURE() << "destructor did not return";
        std::_Exit(1);
    }
    EXPECT_EQ(gate.finished(), 2);
    EXPECT_EQ(*dropped, 0);
    EXPECT_EQ(dropped.use_count(), 1) << "dropped closures released their captures";
}

TEST_F(ThreadPoolTest, ThrowingClosureIsLoggedAndThePoolGoesOn)
{
    OvTest::LogCapture log;
    OvThreadPool pool(1);
    std::promise<void> after;
    pool.addTask([] { throw std::runtime_error("broken task"); });
    pool.addTask([&after] { after.set_value(); });
    EXPECT_EQ(after.get_future().wait_for(kTimeout), std::future_status::ready);
    ASSERT_TRUE(pool.waitForIdle(10000));
    EXPECT_EQ(log.linesContaining(QStringLiteral("broken task")).size(), 1);
}

TEST_F(ThreadPoolTest, ManyProducersEveryClosureRunsOnce)
{
    OvThreadPool pool(4);
    std::atomic<int> ran{0};
    std::vector<std::future<void>> producers;
    for (int p = 0; p < 4; ++p) {
        producers.push_back(std::async(std::launch::async, [&] {
            for (int i = 0; i < 500; ++i)
                pool.addTask([&ran] { ++ran; });
        }));
    }
    for (auto &producer : producers)
        ASSERT_EQ(producer.wait_for(kTimeout), std::future_status::ready);
    ASSERT_TRUE(pool.waitForIdle(10000));
    EXPECT_EQ(ran.load(), 2000);
    EXPECT_EQ(pool.count(), 0);
}

TEST_F(ThreadPoolTest, NonPositiveLimitStillRunsWork)
{
    OvThreadPool pool(0);
    EXPECT_EQ(pool.maxThreads(), 1);
    std::promise<void> ran;
    pool.addTask([&ran] { ran.set_value(); });
    EXPECT_EQ(ran.get_future().wait_for(kTimeout), std::future_status::ready);
}

} // namespace
