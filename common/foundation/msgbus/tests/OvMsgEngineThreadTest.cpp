#include "invoker/InvokerHelper.h"
#include "invoker/OvThreadHelper.h"
#include "msgbus/OvMsgEngine.h"

#include "OvMsgBusTestSupport.h"
#include "support/OvThreadLatch.h"

#include <chrono>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Its own namespace: the program compiles its files in batches, where kId names another file's helper too.
namespace MsgEngineThreadCases {

namespace {

constexpr int kId = 1105;

bool pumpUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    return !InvokerHelper::waitUntil(timeoutMs, done);
}

// A running thread with an event loop, for receivers that live there.
class WorkerThread
{
public:
    WorkerThread() { started = thread.startThreadAndWait(); }
    ~WorkerThread()
    {
        thread.quit();
        thread.wait(10000);
    }
    template <class F>
    bool run(F &&f) { return thread.invokeAndWait(std::forward<F>(f), 10000); }
    OvThreadHelper thread;
    bool started = false;
};

TEST(OvMsgEngineThreads, PostReachesAReceiverOnItsOwnThreadAfterTheCallReturns)
{
    OvMsgEngine engine;
    WorkerThread worker;
    ASSERT_TRUE(worker.started);
    BusRecorder *receiver = nullptr;
    OvTest::ThreadLatch inHandler;
    OvTest::ThreadLatch mayReturn;
    ASSERT_TRUE(worker.run([&] {
        receiver = new BusRecorder;
        receiver->onEvent = [&](QEvent *) {
            inHandler.release();
            mayReturn.tryAcquire(10000);
        };
        engine.subscribe(receiver, kId);
    }));

    struct Case { const char *name; bool async; };
    for (const Case &c : {Case{"post", true}, Case{"send becomes a post", false}}) {
        SCOPED_TRACE(c.name);
        const int before = receiver->count();
        // The handler cannot finish before the publisher lets it, so the call
        // has returned before delivery completes.
        EXPECT_EQ(engine.sendMessage(kId, QString("clock"), c.async), 1);
        ASSERT_TRUE(inHandler.tryAcquire(10000));
        EXPECT_EQ(receiver->count(), before + 1);
        mayReturn.release();
        ASSERT_TRUE(pumpUntil([&] { return receiver->count() == before + 1; }));
        EXPECT_EQ(receiver->deliveries().back().thread, &worker.thread);
        EXPECT_EQ(std::any_cast<QString>(receiver->deliveries().back().value), "clock");
    }
    // A borrowed pointer is not sent across threads.
    int local = 0;
    EXPECT_EQ(engine.sendPointer(kId, &local, false), 0);
    worker.run([&] { delete receiver; });
}

TEST(OvMsgEngineThreads, ReceiverMovedToAnotherThreadLosesItsSubscriptions)
{
    OvMsgEngine engine;
    WorkerThread worker;
    ASSERT_TRUE(worker.started);
    auto *receiver = new BusRecorder;
    engine.subscribe(receiver, kId);
    engine.subscribe(receiver, kId + 1);
    receiver->moveToThread(&worker.thread);
    EXPECT_FALSE(engine.isSubscribed(receiver, kId));
    EXPECT_FALSE(engine.isSubscribed(receiver, kId + 1));
    EXPECT_EQ(engine.sendSignal(kId, true), 0);
    // It may subscribe again from its new thread.
    ASSERT_TRUE(worker.run([&] { engine.subscribe(receiver, kId); }));
    EXPECT_EQ(engine.sendSignal(kId, true), 1);
    ASSERT_TRUE(pumpUntil([&] { return receiver->count() == 1; }));
    worker.run([&] { delete receiver; });
}

TEST(OvMsgEngineThreads, ReceiversDestroyedWhilePublishersSendAreNeverReached)
{
    OvMsgEngine engine;
    WorkerThread worker;
    ASSERT_TRUE(worker.started);
    constexpr int rounds = 30;
    constexpr int perRound = 8;
    std::atomic<bool> stop{false};
    std::atomic<int> published{0};

    // Publishers on other threads, both posting and sending.
    std::vector<std::thread> publishers;
    for (int p = 0; p < 3; ++p) {
        publishers.emplace_back([&, p] {
            auto payload = std::make_shared<int>(p);
            while (!stop.load()) {
                published += engine.sendMessage(kId, p, p % 2 == 0);
                published += engine.sendPointer(kId, payload, p % 2 == 1);
                std::this_thread::yield();
            }
        });
    }
    // The worker creates receivers, lets them receive a little, destroys them;
    // some are destroyed from inside their own handler.
    std::atomic<int> handled{0};
    for (int round = 0; round < rounds; ++round) {
        ASSERT_TRUE(worker.run([&] {
            std::vector<BusRecorder *> receivers;
            for (int i = 0; i < perRound; ++i) {
                auto *r = new BusRecorder;
                r->onEvent = [&handled](QEvent *) { ++handled; };
                engine.subscribe(r, kId);
                receivers.push_back(r);
            }
            // Hold the receivers until a publisher has reached one, however
            // busy the machine is, so every round races sends against deletes.
            const int before = published.load();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (published.load() == before && std::chrono::steady_clock::now() < deadline) {
                QCoreApplication::processEvents();
                std::this_thread::yield();
            }
            for (BusRecorder *r : receivers) {
                if (r->count() % 2)
                    r->deleteLater();
                else
                    delete r;
            }
            QCoreApplication::processEvents();
        }));
        // A main-thread receiver destroyed mid-send by a synchronous handler.
        auto *victim = new BusRecorder;
        BusRecorder killer;
        killer.onEvent = [&](QEvent *) { delete std::exchange(victim, nullptr); };
        engine.subscribe(&killer, kId + 7);
        engine.subscribe(victim, kId + 7);
        EXPECT_EQ(engine.sendSignal(kId + 7, false), 1);
        EXPECT_EQ(victim, nullptr);
    }
    stop = true;
    for (std::thread &t : publishers)
        t.join();
    ASSERT_TRUE(worker.run([] { QCoreApplication::processEvents(); }));
    EXPECT_GT(published.load(), 0);
    EXPECT_EQ(engine.sendSignal(kId, true), 0);  // nothing stale left
}

TEST(OvMsgEngineThreads, PostsFromManyThreadsAllArriveOnTheMainThread)
{
    OvMsgEngine engine;
    BusRecorder receiver;
    engine.subscribe(&receiver, kId);
    constexpr int threads = 4;
    constexpr int perThread = 200;
    std::vector<std::thread> publishers;
    std::atomic<int> published{0};
    for (int t = 0; t < threads; ++t) {
        publishers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                published += engine.sendMessage(kId, t * perThread + i, i % 2 == 0);
        });
    }
    // Meanwhile the main thread keeps changing other subscriptions.
    BusRecorder churn;
    for (int i = 0; i < 200; ++i) {
        engine.subscribe(&churn, kId + 1 + i % 5);
        engine.unsubscribe(&churn, kId + 1 + (i + 2) % 5);
    }
    for (std::thread &t : publishers)
        t.join();
    EXPECT_EQ(published.load(), threads * perThread);
    ASSERT_TRUE(pumpUntil([&] { return receiver.count() == threads * perThread; }));
    std::vector<bool> seen(threads * perThread);
    for (const auto &d : receiver.deliveries()) {
        EXPECT_EQ(d.thread, QCoreApplication::instance()->thread());
        seen[std::any_cast<int>(d.value)] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), threads * perThread);
}

} // namespace

} // namespace MsgEngineThreadCases
