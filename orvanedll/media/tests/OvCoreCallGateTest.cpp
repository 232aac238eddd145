#include "media/OvCoreCallGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

// Generous: other builds share the machine.
constexpr auto gateTimeout = std::chrono::seconds(30);

} // namespace

TEST(CoreCallGate, AGateNobodyEnteredIsIdleAtOnce)
{
    OvCoreCallGate gate;
    int core = 0;
    gate.waitIdle(&core);
    gate.leave(&core); // a leave without its enter changes nothing
    gate.waitIdle(&core);
    SUCCEED();
}

TEST(CoreCallGate, WaitsForAnotherThreadsCallButNotForItsOwn)
{
    OvCoreCallGate gate;
    int core = 0, otherCore = 0;
    gate.enter(&core); // this thread's own call is not waited for
    gate.waitIdle(&core);
    gate.leave(&core);

    std::promise<void> entered, mayLeave;
    auto caller = std::async(std::launch::async, [&] {
        gate.enter(&core);
        entered.set_value();
        mayLeave.get_future().wait();
        gate.leave(&core);
    });
    ASSERT_EQ(entered.get_future().wait_for(gateTimeout), std::future_status::ready);
    gate.waitIdle(&otherCore); // another core's gate is idle
    std::atomic<bool> idle{false};
    auto waiter = std::async(std::launch::async, [&] {
        gate.waitIdle(&core);
        idle = true;
    });
    // The call still runs: the waiter cannot have returned, however long it ran.
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    EXPECT_FALSE(idle);
    mayLeave.set_value();
    ASSERT_EQ(waiter.wait_for(gateTimeout), std::future_status::ready);
    EXPECT_TRUE(idle);
    ASSERT_EQ(caller.wait_for(gateTimeout), std::future_status::ready);
}

// Threads entering a new gate at once share one table: every call is seen.
TEST(CoreCallGate, CallsEnteringANewGateAtOnceAreAllWaitedFor)
{
    for (int round = 0; round < 50; ++round) {
        OvCoreCallGate gate;
        int core = 0;
        constexpr int callers = 4;
        std::atomic<int> inside{0};
        std::promise<void> mayLeave;
        std::shared_future<void> leave = mayLeave.get_future().share();
        std::vector<std::future<void>> calls;
        for (int i = 0; i < callers; ++i)
            calls.push_back(std::async(std::launch::async, [&, leave] {
                gate.enter(&core);
                ++inside;
                leave.wait();
                --inside;
                gate.leave(&core);
            }));
        const auto deadline = std::chrono::steady_clock::now() + gateTimeout;
        while (inside.load() < callers && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_EQ(inside.load(), callers);
        mayLeave.set_value();
        gate.waitIdle(&core);
        EXPECT_EQ(inside.load(), 0) << "round " << round;
        for (auto &call : calls)
            ASSERT_EQ(call.wait_for(gateTimeout), std::future_status::ready);
    }
}
