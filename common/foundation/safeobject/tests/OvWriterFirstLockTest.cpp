#include "safeobject/OvWriterFirstLock.h"

#include "OvThreadWaits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

using OvThreadWaits::waitFor;
using OvThreadWaits::waitOrAbort;

TEST(WriterFirstLock, ReadersShareAndAWriterWaitsForTheLastOfThem)
{
    OvWriterFirstLock lock;
    lock.lock_shared();
    ASSERT_TRUE(lock.try_lock_shared()) << "a second reader shares the lock";
    std::atomic<bool> writing{false};
    auto writer = std::async(std::launch::async, [&] {
        std::unique_lock<OvWriterFirstLock> hold(lock);
        writing = true;
    });
    // The writer counts itself as waiting before it sleeps: new readers are
    // then refused, and it still waits for the two that hold.
    ASSERT_TRUE(waitFor([&] {
        if (!lock.try_lock_shared())
            return true;
        lock.unlock_shared();
        return false;
    }));
    EXPECT_FALSE(writing);
    lock.unlock_shared();
    EXPECT_FALSE(writing);
    lock.unlock_shared();
    waitOrAbort(writer, "the writer");
    EXPECT_TRUE(writing);
    EXPECT_TRUE(lock.try_lock_shared()) << "readers come in again once the writer left";
    lock.unlock_shared();
}

TEST(WriterFirstLock, AWaitingWriterGoesBeforeReadersThatCameLater)
{
    OvWriterFirstLock lock;
    lock.lock_shared();
    std::promise<void> letWriterGo;
    std::atomic<int> order{0}, writerTurn{0}, readerTurn{0};
    auto writer = std::async(std::launch::async, [&] {
        std::unique_lock<OvWriterFirstLock> hold(lock);
        writerTurn = ++order;
        letWriterGo.get_future().wait();
    });
    ASSERT_TRUE(waitFor([&] {
        if (!lock.try_lock_shared())
            return true;
        lock.unlock_shared();
        return false;
    }));
    // A reader that comes while the writer waits sleeps behind it.
    auto reader = std::async(std::launch::async, [&] {
        std::shared_lock<OvWriterFirstLock> hold(lock);
        readerTurn = ++order;
    });
    lock.unlock_shared();
    ASSERT_TRUE(waitFor([&] { return writerTurn.load() != 0; }));
    EXPECT_EQ(readerTurn.load(), 0) << "no reader while the writer holds the lock";
    letWriterGo.set_value();
    waitOrAbort(writer, "the writer");
    waitOrAbort(reader, "the later reader");
    EXPECT_EQ(writerTurn.load(), 1);
    EXPECT_EQ(readerTurn.load(), 2);
}

// Many threads at once, readers and writers mixed: a writer is always alone,
// readers never see a writer, and no writer's change is lost.
TEST(WriterFirstLock, WritersAreAloneAndReadersSeeNoWriterUnderContention)
{
    OvWriterFirstLock lock;
    std::atomic<int> readersIn{0}, writersIn{0}, faults{0};
    long long counter = 0; // written only under the exclusive lock
    constexpr int threads = 6, rounds = 20000;
    std::vector<std::future<void>> workers;
    for (int t = 0; t < threads; ++t) {
        workers.push_back(std::async(std::launch::async, [&, t] {
            for (int i = 0; i < rounds; ++i) {
                if ((i + t) % 4 == 0) {
                    std::unique_lock<OvWriterFirstLock> hold(lock);
                    if (writersIn.fetch_add(1) != 0 || readersIn.load() != 0)
                        ++faults;
                    ++counter;
                    writersIn.fetch_sub(1);
                } else {
                    std::shared_lock<OvWriterFirstLock> hold(lock);
                    readersIn.fetch_add(1);
                    if (writersIn.load() != 0)
                        ++faults;
                    readersIn.fetch_sub(1);
                }
            }
        }));
    }
    for (auto &worker : workers)
        waitOrAbort(worker, "a worker");
    EXPECT_EQ(faults.load(), 0);
    EXPECT_EQ(counter, threads * rounds / 4);
}
