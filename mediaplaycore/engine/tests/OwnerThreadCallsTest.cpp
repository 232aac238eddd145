// Owner-thread calls beyond ordering: held names, results computed on the
// owner thread, bound calls that own their texts, and a queue destroyed under
// a waiting poster.
#include "engine/CPerformFunction.h"
#include "engine/OvEngineClock.h"
#include "engine/OvThreadId.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
class HoldingQueue : public CPerformFunction {
public:
    bool isHeld(const char* name) override { return holdName == name; }
    std::string holdName;
};

struct Target {
    void rename(const wchar_t* text, int number)
    {
        name = text;
        value = number;
    }
    void store(std::wstring text) { name = std::move(text); }
    std::wstring name;
    int value = 0;
};
} // namespace

TEST(CPerformFunction, HeldNameStopsTheDrainUntilReleased)
{
    HoldingQueue queue;
    std::vector<int> ran;
    queue.holdName = "CFileRender::Play";
    queue.post([&] { ran.push_back(1); }, "CFileRender::Seek", 0, false);
    queue.post([&] { ran.push_back(2); }, "CFileRender::Play", 0, false);
    queue.post([&] { ran.push_back(3); }, "CFileRender::Pause", 0, false);
    queue.processCalls();
    EXPECT_EQ(ran, std::vector<int>{1});
    queue.processCalls();
    EXPECT_EQ(ran, std::vector<int>{1}) << "asked again at the next drain";
    queue.holdName.clear();
    queue.processCalls();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(CPerformFunction, CallAndWaitAnswersWhatTheOwnerThreadComputed)
{
    CPerformFunction queue;
    std::atomic<bool> stop{false};
    std::atomic<uint32_t> ownerId{0};
    std::thread owner([&] {
        ownerId = OvCurrentThreadId();
        while (!stop.load()) {
            queue.processCalls();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    while (ownerId.load() == 0)
        std::this_thread::yield();
    const HRESULT answer = queue.callAndWait(
        [&] { return OvCurrentThreadId() == ownerId.load() ? S_FALSE : E_FAIL; }, "CPlaylist::Seek");
    EXPECT_EQ(answer, S_FALSE);
    stop = true;
    owner.join();
}

TEST(CPerformFunction, BoundCallsOwnTheirTextArguments)
{
    CPerformFunction queue;
    Target target;
    {
        auto text = std::make_unique<wchar_t[]>(16);
        std::wcscpy(text.get(), L"first name");
        queue.postBound("CFileRender::SetName", 0, &target, &Target::rename, text.get(), 7);
        std::wcscpy(text.get(), L"overwritten");
    }  // the caller's buffer is gone before the call runs
    queue.postBound("CFileRender::Store", 0, &target, &Target::store, std::wstring(L"kept"));
    queue.processCalls();
    EXPECT_EQ(target.value, 7);
    EXPECT_EQ(target.name, L"kept");
    queue.postBound("CFileRender::SetName", 0, &target, &Target::rename, static_cast<const wchar_t*>(nullptr), 1);
    queue.processCalls();
    EXPECT_EQ(target.name, L"");
}

TEST(CPerformFunction, DestroyingTheQueueReleasesAWaitingPosterWithFailure)
{
    auto queue = std::make_unique<CPerformFunction>();
    std::atomic<bool> ran{false};
    auto waiting = std::async(std::launch::async, [&] {
        return queue->callAndWait([&] {
            ran = true;
            return S_OK;
        }, "CProgramListRender::RemoveFile");
    });
    while (!queue->hasPending())
        std::this_thread::yield();
    queue.reset();
    EXPECT_EQ(waiting.get(), E_FAIL) << "the result starts as a failure";
    EXPECT_FALSE(ran.load());
}

TEST(CPerformFunction, ATimedWaitWakesAtOnceOnFailureAndGivesUpSafely)
{
    CPerformFunction queue;
    std::atomic<bool> stop{false};
    std::thread owner([&] {
        while (!stop.load()) {
            queue.processCalls();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // A failing open answers its failure as soon as it ran, not after the time-out.
    EXPECT_EQ(queue.callAndWaitFor([] { return E_FAIL; }, "CFileRender::OpenHelper", 60000), E_FAIL);
    stop = true;
    owner.join();

    // Nobody drains now: the poster gives up; the call still runs later, safely.
    std::atomic<bool> ran{false};
    EXPECT_EQ(queue.callAndWaitFor([&] {
        ran = true;
        return S_OK;
    }, "CFileRender::OpenHelper", 20), OV_E_TIMEOUT);
    queue.processCalls();
    EXPECT_TRUE(ran.load());
}

namespace {
// An owner thread that drains and then sleeps in waitForCalls; `idle` far
// beyond any test, so only a post (or a queued call's clock) wakes it.
class WaitingOwner {
public:
    explicit WaitingOwner(CPerformFunction& queue) : m_queue(queue)
    {
        m_thread = std::thread([this] {
            while (true) {
                m_queue.processCalls();
                ++m_rounds;
                // Checked after draining: the stop call may have been the one drained.
                if (m_stop.load())
                    break;
                m_queue.waitForCalls(std::chrono::hours(1), std::chrono::milliseconds(1));
            }
        });
    }
    ~WaitingOwner()
    {
        // The owner stops once it has run this call, so a stop posted while
        // it drains is never slept through.
        m_queue.post([this] { m_stop = true; }, "Stop", 0, false);
        m_thread.join();
    }
    int rounds() const { return m_rounds.load(); }

private:
    CPerformFunction& m_queue;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_rounds{0};
    std::thread m_thread;
};
} // namespace

TEST(CPerformFunction, AWaitingOwnerSleepsUntilAPostWakesIt)
{
    CPerformFunction queue;
    WaitingOwner owner(queue);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(queue.callAndWaitFor([] { return S_FALSE; }, "CFileRender::OpenHelper", 30000), S_FALSE)
            << "post " << i << " woke the owner";
    const int before = owner.rounds();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_LE(owner.rounds() - before, 1) << "an idle owner does not poll";
}

TEST(CPerformFunction, AWaitingOwnerRunsACallWhenItsTimeComesWithoutAnotherPost)
{
    const int64_t start = GetEngineClock();
    SetEngineClock(start);
    CPerformFunction queue;
    WaitingOwner owner(queue);
    std::promise<void> ran;
    queue.post([&] { ran.set_value(); }, "CFileRender::Play", start + 1000, false);
    SetEngineClock(start + 1000);
    EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

TEST(CPerformFunction, ADrainTakesCallsPostedMeanwhileAfterItsBatchAndCountsWhatItHasNotStarted)
{
    CPerformFunction queue;
    std::vector<int> ran;
    std::vector<size_t> pendingSeen;
    queue.post([&] {
        ran.push_back(1);
        pendingSeen.push_back(queue.pendingCount());
        queue.post([&] { ran.push_back(4); }, "Later", 0, false);
    }, "First", 0, false);
    queue.post([&] { ran.push_back(2); }, "Second", 0, false);
    queue.post([&] {
        ran.push_back(3);
        pendingSeen.push_back(queue.pendingCount());
    }, "Third", 0, false);
    EXPECT_TRUE(queue.processCalls());
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4})) << "a call posted while the drain ran runs in it, after its batch";
    EXPECT_EQ(pendingSeen, (std::vector<size_t>{2, 1})) << "calls of the batch not yet started still count as pending";
    EXPECT_FALSE(queue.hasPending());
    EXPECT_FALSE(queue.processCalls());
}

TEST(CPerformFunction, AbandoningTheQueueInsideACallFailsTheRestOfItsBatch)
{
    CPerformFunction queue;
    std::vector<int> ran;
    queue.post([&] {
        ran.push_back(1);
        queue.abandonPending();
    }, "Closing", 0, false);
    queue.post([&] { ran.push_back(2); }, "Behind", 0, false);
    std::promise<HRESULT> answer;
    std::thread poster([&] { answer.set_value(queue.callAndWait([&] { ran.push_back(3); return S_OK; }, "Waited")); });
    while (queue.pendingCount() < 3)
        std::this_thread::yield();
    queue.processCalls();
    poster.join();
    EXPECT_EQ(answer.get_future().get(), E_FAIL) << "the waiting poster is told the call never ran";
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_FALSE(queue.hasPending());
}

// A file's last release posts the call after which its own thread deletes
// it: the post must be done with the queue once the owner can run the call.
TEST(CPerformFunction, TheOwnerMayDeleteTheQueueRightAfterRunningTheLastPost)
{
    for (int round = 0; round < 200; ++round) {
        auto* queue = new CPerformFunction;
        std::atomic<bool> released{false};
        std::thread owner([&] {
            for (;;) {
                queue->processCalls();
                if (released.load()) {
                    delete queue;
                    return;
                }
                // Polling, so that the owner may take the call up before the
                // poster is out of the post.
                std::this_thread::yield();
            }
        });
        queue->post([&] { released = true; }, "Release", 0, false);
        owner.join();
    }
}

TEST(CPerformFunction, OnlyPostersThatWaitAreAnnouncedAndALimitedDrainStopsAtTheFirstCallItRefuses)
{
    static constexpr char removal[] = "CProgramListRender::RemoveFile";
    CPerformFunction queue;
    std::vector<std::string> announced;
    std::vector<std::string> hooked;
    queue.setOnWaitedPost([&](const char* name) { announced.push_back(name); });
    queue.setBeforeEachCall([&](const char* name) { hooked.push_back(name); });
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); }, removal, 0, false);
    queue.post([&] { ran.push_back(2); }, "CProgramListRender::Close", 0, false);
    queue.post([&] { ran.push_back(3); }, removal, 0, false);
    EXPECT_TRUE(announced.empty()) << "nobody waits on these";
    // A poster on another thread that blocks is announced before it waits.
    std::thread poster([&] { queue.callAndWait([&] { ran.push_back(4); return S_OK; }, removal); });
    while (queue.pendingCount() < 4)
        std::this_thread::yield();
    EXPECT_EQ(announced, std::vector<std::string>{removal});

    const auto removalsOnly = [](const char* name) { return name == removal; };
    EXPECT_TRUE(queue.processCallsWhile(removalsOnly));
    EXPECT_EQ(ran, std::vector<int>{1}) << "the order stands: nothing passes the refused call";
    EXPECT_TRUE(hooked.empty()) << "a limited drain runs between frames, without the frame's hook";
    EXPECT_FALSE(queue.processCallsWhile(removalsOnly));
    EXPECT_EQ(ran, std::vector<int>{1});
    queue.processCalls();
    poster.join();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(hooked.size(), 3u);
}
