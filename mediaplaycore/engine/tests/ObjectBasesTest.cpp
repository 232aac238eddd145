#include "engine/CBaseObject.h"
#include "engine/CCriticalData.h"
#include "engine/CPerformFunction.h"
#include "engine/CThread.h"
#include "engine/OvEngineClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {
class CountedObject : public CBaseObject {
public:
    explicit CountedObject(int* destroyed, bool releaseInside = false)
        : CBaseObject(L"CountedObject"), m_destroyed(destroyed), m_releaseInside(releaseInside)
    {
    }
    ~CountedObject() override
    {
        ++*m_destroyed;
        if (m_releaseInside)
            Release();  // must not start a second destruction
    }

private:
    int* m_destroyed;
    bool m_releaseInside;
};

class Flags : public CCriticalData {
public:
    bool Update() override
    {
        if (!TryBeginRead())
            return false;
        EndRead();
        return true;
    }
};

class SleepyThread : public CThread {
public:
    std::atomic<bool> stop{false};
    std::atomic<int> runs{0};

protected:
    int ThreadProc() override
    {
        ++runs;
        while (!stop.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 7;
    }
};
} // namespace

TEST(CBaseObject, ReleaseAnswersZeroExactlyOnce)
{
    int destroyed = 0;
    auto* object = new CountedObject(&destroyed);
    EXPECT_EQ(object->ClassName(), "CountedObject");
    EXPECT_EQ(object->AddRefObject(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(CBaseObject, ReleaseFromInsideTheDestructorDoesNotDestroyAgain)
{
    int destroyed = 0;
    const int32_t liveBefore = CBaseObject::LiveObjectCount();
    auto* object = new CountedObject(&destroyed, true);
    EXPECT_EQ(CBaseObject::LiveObjectCount(), liveBefore + 1);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(CBaseObject::LiveObjectCount(), liveBefore);
}

TEST(CCriticalData, ReadFailsWhileWritingAndSucceedsAfter)
{
    Flags flags;
    EXPECT_FALSE(flags.TryBeginRead()) << "nothing changed yet";
    ASSERT_TRUE(flags.BeginWrite());
    EXPECT_FALSE(flags.TryBeginRead()) << "a write is in progress";
    flags.EndWrite();
    EXPECT_TRUE(flags.IsChanged());
    EXPECT_TRUE(flags.Update());
    EXPECT_FALSE(flags.Update()) << "the change was taken over";
}

TEST(CCriticalData, WriterWaitsForTheReaderToFinish)
{
    Flags flags;
    ASSERT_TRUE(flags.BeginWrite());
    flags.EndWrite();
    ASSERT_TRUE(flags.TryBeginRead());
    std::atomic<bool> written{false};
    std::thread writer([&] {
        EXPECT_TRUE(flags.BeginWrite());
        written = true;
        flags.EndWrite();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(written.load());
    flags.EndRead();
    writer.join();
    EXPECT_TRUE(written.load());
}

TEST(CCriticalData, ASecondWriterWaitsForTheFirstToFinish)
{
    Flags flags;
    ASSERT_TRUE(flags.BeginWrite());
    std::atomic<bool> written{false};
    std::thread second([&] {
        EXPECT_TRUE(flags.BeginWrite());
        written = true;
        flags.EndWrite();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(written.load()) << "the first writer still holds the object";
    flags.EndWrite();
    second.join();
    EXPECT_TRUE(written.load());
    EXPECT_FALSE(flags.IsWriting());
}

TEST(CCriticalData, WriterGivesUpWhenTheReaderNeverLetsGo)
{
    Flags flags;
    ASSERT_TRUE(flags.BeginWrite());
    flags.EndWrite();
    ASSERT_TRUE(flags.TryBeginRead());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(flags.BeginWrite());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(CCriticalData::kWriteWaitLimitMs));
    EXPECT_FALSE(flags.IsWriting());
    flags.EndRead();
    EXPECT_TRUE(flags.BeginWrite());
    flags.EndWrite();
}

TEST(CThread, SecondStartIsRefusedAndWaitEndsTheThread)
{
    SleepyThread thread;
    ASSERT_TRUE(thread.Start("OvTestThread"));
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_NE(thread.ThreadId(), 0u);
    EXPECT_FALSE(thread.Start("Again"));
    thread.stop = true;
    EXPECT_TRUE(thread.Wait());
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(thread.Wait()) << "waiting with no thread is fine";
}

// A source's decoders are started by the thread that opened it and by the
// render thread as it plays it, at the same moment: two threads decoding on
// one codec context crashed the decoder.
TEST(CThread, StartedFromManyThreadsAtOnceRunsOneThread)
{
    for (int round = 0; round < 50; ++round) {
        SleepyThread thread;
        std::atomic<bool> go{false};
        std::atomic<int> started{0};
        std::vector<std::thread> starters;
        for (int i = 0; i < 4; ++i)
            starters.emplace_back([&] {
                while (!go.load())
                    std::this_thread::yield();
                if (!thread.IsRunning() && thread.Start("OvTestThread"))
                    ++started;
            });
        go = true;
        for (std::thread& starter : starters)
            starter.join();
        EXPECT_EQ(started.load(), 1);
        thread.stop = true;
        thread.Wait();
        EXPECT_EQ(thread.runs.load(), 1) << "round " << round;
    }
}

TEST(CPerformFunction, CallsRunInPostingOrderAndStopAtTheFirstHeldOne)
{
    struct Case {
        int64_t dueOffset;  // relative to the engine clock; 0 means "no due time"
        bool runsNow;
    };
    const Case cases[] = {{0, true}, {-500, true}, {1500, false}, {1999, false}, {2000, true}, {2500, true}};
    for (const Case& c : cases) {
        SetEngineClock(10000);
        CPerformFunction queue;
        std::vector<int> ran;
        queue.post([&] { ran.push_back(1); }, "first", c.dueOffset == 0 ? 0 : 10000 + c.dueOffset, false);
        queue.post([&] { ran.push_back(2); }, "second", 0, false);
        EXPECT_TRUE(queue.processCalls());
        if (c.runsNow) {
            EXPECT_EQ(ran, (std::vector<int>{1, 2})) << c.dueOffset;
        } else {
            EXPECT_TRUE(ran.empty()) << "a held call keeps everything behind it: " << c.dueOffset;
            SetEngineClock(10000 + c.dueOffset);
            queue.processCalls();
            EXPECT_EQ(ran, (std::vector<int>{1, 2})) << c.dueOffset;
        }
    }
    SetEngineClock(0);
}

TEST(CPerformFunction, WaitingCallerGetsTheResultOrFailureWhenAbandoned)
{
    CPerformFunction queue;
    auto answer = std::async(std::launch::async, [&] { return queue.callAndWait([] { return S_FALSE; }, "answer"); });
    while (!queue.hasPending())
        std::this_thread::yield();
    queue.processCalls();
    EXPECT_EQ(answer.get(), S_FALSE);

    auto abandoned = std::async(std::launch::async, [&] { return queue.callAndWait([] { return S_OK; }, "never"); });
    while (!queue.hasPending())
        std::this_thread::yield();
    queue.abandonPending();
    EXPECT_EQ(abandoned.get(), E_FAIL);
}
