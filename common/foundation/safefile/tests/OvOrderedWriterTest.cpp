// The ordered writer: jobs run off the posting thread in the order posted,
// flush waits for all of them, and a writer going away finishes its jobs.
#include "safefile/OvOrderedWriter.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

TEST(OvOrderedWriter, JobsRunOffThePostingThreadInOrderAndFlushWaitsForThem)
{
    OvOrderedWriter writer;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex lock;
    std::vector<int> ran;
    std::thread::id ranOn;
    writer.post([released] { released.wait(); });
    for (int i = 0; i < 20; ++i)
        writer.post([&, i] {
            std::lock_guard<std::mutex> hold(lock);
            ran.push_back(i);
            ranOn = std::this_thread::get_id();
        });
    {
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_TRUE(ran.empty()) << "posting returned while the writer was busy";
    }
    release.set_value();
    writer.flush();
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i)
        expected[size_t(i)] = i;
    std::lock_guard<std::mutex> hold(lock);
    EXPECT_EQ(ran, expected);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(OvOrderedWriter, AWriterGoingAwayFinishesWhatWasPosted)
{
    std::vector<int> ran;
    {
        OvOrderedWriter writer;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        writer.post([released] { released.wait(); });
        for (int i = 0; i < 5; ++i)
            writer.post([&ran, i] { ran.push_back(i); });
        release.set_value();
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}
