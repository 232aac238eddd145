// The decode pool: bounded outstanding decodes, results in submission order,
// markers keeping their place, and a stop that releases everyone.
#include "sources/ThreadPool.h"

#include "support/OvThreadLatch.h"

#include <gtest/gtest.h>

#include <future>

extern "C" {
#include <libavutil/error.h>
}

namespace {
ThreadPool::SharedSample sampleAt(int64_t position)
{
    auto sample = std::make_shared<CMediaSample>();
    sample->position = position;
    return sample;
}
} // namespace

TEST(ThreadPool, ResultsComeBackInSubmissionOrderWhateverFinishesFirst)
{
    ThreadPool pool;
    pool.start(4);
    OvTest::ThreadLatch firstMayFinish;
    ASSERT_EQ(pool.submitDecode([&] {
        firstMayFinish.tryAcquire(10000);  // the first decode ends last
        return sampleAt(0);
    }), 0);
    OvTest::ThreadLatch laterDone;
    for (int64_t i = 1; i < 4; ++i)
        ASSERT_EQ(pool.submitDecode([&, i] {
            laterDone.release();
            return sampleAt(i);
        }), 0);
    for (int i = 1; i < 4; ++i)
        ASSERT_TRUE(laterDone.tryAcquire());
    firstMayFinish.release();
    for (int64_t i = 0; i < 4; ++i) {
        ThreadPool::SharedSample got;
        ASSERT_EQ(pool.takeResult(&got), 0);
        EXPECT_EQ(got->position, i);
    }
    pool.stop();
}

TEST(ThreadPool, AFifthSubmitWaitsForTheOldestResultToBeTaken)
{
    ThreadPool pool;
    pool.start(4);
    for (int64_t i = 0; i < 4; ++i)
        ASSERT_EQ(pool.submitDecode([i] { return sampleAt(i); }), 0);
    EXPECT_EQ(pool.pendingResults(), 4u);
    auto fifth = std::async(std::launch::async, [&] { return pool.submitDecode([] { return sampleAt(4); }); });
    EXPECT_EQ(fifth.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    ThreadPool::SharedSample got;
    ASSERT_EQ(pool.takeResult(&got), 0);
    EXPECT_EQ(fifth.get(), 0);
    pool.stop();
}

TEST(ThreadPool, PushedMarkerIsTakenAfterTheDecodesBeforeIt)
{
    ThreadPool pool;
    pool.start(2);
    pool.submitDecode([] { return sampleAt(10); });
    pool.submitDecode([] { return ThreadPool::SharedSample(); });  // a failed decode
    auto marker = std::make_shared<CMediaSample>();
    marker->endOfStream = true;
    pool.pushResult(marker);
    ThreadPool::SharedSample got;
    EXPECT_EQ(pool.takeResult(&got), 0);
    EXPECT_EQ(got->position, 10);
    EXPECT_EQ(pool.takeResult(&got), AVERROR(EINVAL)) << "the failed decode yields nothing";
    EXPECT_EQ(pool.takeResult(&got), 0);
    EXPECT_TRUE(got->endOfStream);
    pool.stop();
}

TEST(ThreadPool, StopReleasesWaitingSubmitterAndTakerAndDropsQueuedTasks)
{
    ThreadPool pool;
    pool.start(1);
    OvTest::ThreadLatch release;
    std::atomic<int> ran{0};
    pool.submitDecode([&] {
        release.tryAcquire(10000);
        ++ran;
        return sampleAt(0);
    });
    auto submitter = std::async(std::launch::async, [&] {
        return pool.submitDecode([&] {
            ++ran;
            return sampleAt(1);
        });
    });
    EXPECT_EQ(submitter.wait_for(std::chrono::milliseconds(30)), std::future_status::timeout);
    ThreadPool idle;
    idle.start(1);
    auto taker = std::async(std::launch::async, [&] {
        ThreadPool::SharedSample got;
        return idle.takeResult(&got);
    });
    EXPECT_EQ(taker.wait_for(std::chrono::milliseconds(30)), std::future_status::timeout);
    idle.stop();
    EXPECT_EQ(taker.get(), AVERROR_EOF);

    std::thread stopper([&] { pool.stop(); });
    EXPECT_EQ(submitter.get(), AVERROR_EOF);
    release.release();
    stopper.join();
    EXPECT_EQ(ran.load(), 1) << "the running decode ends; nothing else starts";
    EXPECT_THROW(pool.enqueue([] {}), std::runtime_error);
    ThreadPool::SharedSample got;
    EXPECT_EQ(pool.submitDecode([] { return sampleAt(2); }), AVERROR_EOF);
    EXPECT_EQ(pool.takeResult(&got), AVERROR_EOF);
}

TEST(ThreadPool, TaskDroppedByStopIsReportedAsNothing)
{
    ThreadPool pool;
    pool.start(1);
    OvTest::ThreadLatch release;
    pool.submitDecode([&] {
        release.tryAcquire(10000);
        return sampleAt(0);
    });
    // The second never runs: it is queued behind the blocked one when the pool stops.
    std::future<ThreadPool::SharedSample> queued = pool.enqueue([] { return sampleAt(1); });
    std::thread stopper([&] { pool.stop(); });
    // Once enqueue refuses, the pool is stopped and the worker cannot take the queued task.
    for (;;) {
        try {
            pool.enqueue([] {});
        } catch (const std::runtime_error&) {
            break;
        }
        std::this_thread::yield();
    }
    release.release();
    stopper.join();
    EXPECT_THROW(queued.get(), std::future_error);
}
