#include "invoker/InvokerHelper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "support/OvThreadLatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Collects texts from any thread.
class Journal
{
public:
    void add(const std::string &text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        entries.push_back(text);
    }
    std::vector<std::string> all() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entries;
    }
    size_t size() const { return all().size(); }

private:
    mutable std::mutex mutex;
    std::vector<std::string> entries;
};

// Lets the main thread process events until `done` holds (bounded).
bool pumpUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    return !InvokerHelper::waitUntil(timeoutMs, done);
}

class InvokerHelperTest : public ::testing::Test
{
protected:
    void SetUp() override { InvokerHelper::initOnLoad(); }
};

TEST_F(InvokerHelperTest, ProcessWideInvokerIsReadyOnTheMainThread)
{
    InvokerHelper *invoker = InvokerHelper::instance();
    ASSERT_NE(invoker, nullptr);
    EXPECT_EQ(invoker, InvokerHelper::instance());
    EXPECT_TRUE(invoker->isReady());
    EXPECT_EQ(invoker->ownerThread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(invoker->thread(), QCoreApplication::instance()->thread());
    InvokerHelper::initOnLoad();
    EXPECT_TRUE(invoker->isReady());
}

TEST_F(InvokerHelperTest, ARetriedAttemptRunsUntilDoneOrOutOfTries)
{
    struct Case {
        int doneAt;  // the attempt that answers done; 0 never
        int tries, runs;
    };
    for (const Case &c : {Case{1, 5, 1}, Case{3, 5, 3}, Case{0, 4, 4}, Case{7, 4, 4}}) {
        auto runs = std::make_shared<int>(0);
        ASSERT_TRUE(InvokerHelper::postRetried(
            InvokerHelper::instance(), [runs, c] { return ++*runs == c.doneAt; }, 5, c.tries));
        EXPECT_TRUE(pumpUntil([&] { return *runs == c.runs; })) << c.doneAt << " / " << c.tries;
        pumpUntil([] { return false; }, 60);  // room for a run too many
        EXPECT_EQ(*runs, c.runs) << c.doneAt << " / " << c.tries;
    }
    EXPECT_FALSE(InvokerHelper::postRetried(InvokerHelper::instance(), [] { return true; }, 5, 0));
}

TEST_F(InvokerHelperTest, ExecuteActionRunsAtOnceWhenIdle)
{
    InvokerHelper invoker;
    bool ran = false;
    invoker.executeAction([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(invoker.isExecuting());
}

TEST_F(InvokerHelperTest, NestedExecuteActionsRunAfterTheRunningOneInPostingOrder)
{
    using Plan = std::function<void(InvokerHelper &, Journal &)>;
    struct Case { const char *name; Plan plan; std::vector<std::string> expected; };
    auto leaf = [](InvokerHelper &inv, Journal &j, std::string name) {
        inv.executeAction([&j, name] { j.add(name); });
    };
    const Case cases[] = {
        {"one inner",
         [&](InvokerHelper &inv, Journal &j) {
             inv.executeAction([&] {
                 j.add("outer begin");
                 leaf(inv, j, "inner");
                 j.add("outer end");
             });
         },
         {"outer begin", "outer end", "inner"}},
        {"three inner in order",
         [&](InvokerHelper &inv, Journal &j) {
             inv.executeAction([&] {
                 j.add("outer");
                 leaf(inv, j, "a");
                 leaf(inv, j, "b");
                 leaf(inv, j, "c");
             });
         },
         {"outer", "a", "b", "c"}},
        {"grandchild after siblings posted earlier",
         [&](InvokerHelper &inv, Journal &j) {
             inv.executeAction([&] {
                 j.add("outer");
                 inv.executeAction([&] {
                     j.add("a");
                     leaf(inv, j, "a1");
                 });
                 leaf(inv, j, "b");
             });
         },
         {"outer", "a", "b", "a1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InvokerHelper invoker;
        Journal journal;
        c.plan(invoker, journal);
        // The outermost call returns only after everything it posted has run.
        EXPECT_EQ(journal.all(), c.expected);
        EXPECT_FALSE(invoker.isExecuting());
    }
}

TEST_F(InvokerHelperTest, ActionsNeverOverlap)
{
    InvokerHelper invoker;
    int depth = 0;
    int maxDepth = 0;
    int runs = 0;
    std::function<void(int)> spawn = [&](int level) {
        invoker.executeAction([&, level] {
            maxDepth = std::max(maxDepth, ++depth);
            ++runs;
            if (level < 4) {
                spawn(level + 1);
                spawn(level + 1);
            }
            --depth;
        });
    };
    spawn(0);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(runs, 31);
}

TEST_F(InvokerHelperTest, InvokeActionIsDirectOnOwnerAndQueuedFromOtherThreads)
{
    InvokerHelper *invoker = InvokerHelper::instance();
    bool ranInline = false;
    EXPECT_TRUE(invoker->invokeAction([&] { ranInline = true; }));
    EXPECT_TRUE(ranInline);

    std::atomic<bool> ran{false};
    std::atomic<bool> onMain{false};
    bool accepted = false;
    QThread *mainThread = QThread::currentThread();
    std::thread worker([&] {
        accepted = invoker->invokeAction([&] {
            onMain = QThread::currentThread() == mainThread;
            ran = true;
        });
    });
    worker.join();
    EXPECT_TRUE(accepted);
    EXPECT_FALSE(ran);  // not before the main thread processes its events
    ASSERT_TRUE(pumpUntil([&] { return ran.load(); }));
    EXPECT_TRUE(onMain);
}

TEST_F(InvokerHelperTest, PostActionRunsLaterEvenOnTheOwnerThread)
{
    bool ran = false;
    EXPECT_TRUE(InvokerHelper::postAction(InvokerHelper::instance(), [&] { ran = true; }));
    EXPECT_FALSE(ran);
    ASSERT_TRUE(pumpUntil([&] { return ran; }));
    EXPECT_FALSE(InvokerHelper::postAction(nullptr, [] {}));
}

TEST_F(InvokerHelperTest, ExecuteActionFromAnotherThreadIsTakenToTheOwner)
{
    InvokerHelper *invoker = InvokerHelper::instance();
    QThread *mainThread = QThread::currentThread();
    std::atomic<bool> onMain{false};
    std::atomic<bool> ran{false};
    std::thread worker([&] {
        invoker->executeAction([&] {
            onMain = QThread::currentThread() == mainThread;
            ran = true;
        });
    });
    worker.join();
    ASSERT_TRUE(pumpUntil([&] { return ran.load(); }));
    EXPECT_TRUE(onMain);
}

TEST_F(InvokerHelperTest, AfterClearReadyOnlyOwnerThreadSerialisedRunsHappen)
{
    enum From { Owner, Worker };
    using Call = std::function<bool(InvokerHelper &, InvokerHelper::Action)>;
    struct Case { const char *name; From from; Call call; bool accepted; bool runs; };
    const Case cases[] = {
        {"executeAction on owner", Owner, [](InvokerHelper &i, InvokerHelper::Action a) { i.executeAction(a); return true; }, true, true},
        {"uniqueExecuteAction on owner", Owner, [](InvokerHelper &i, InvokerHelper::Action a) { return i.uniqueExecuteAction(&i, a); }, true, true},
        {"invokeAndWait on owner", Owner, [](InvokerHelper &i, InvokerHelper::Action a) { return i.invokeAndWait(a, 100); }, false, false},
        {"invokeAction on owner", Owner, [](InvokerHelper &i, InvokerHelper::Action a) { return i.invokeAction(a); }, true, false},
        {"postAction from worker", Worker, [](InvokerHelper &i, InvokerHelper::Action a) { return InvokerHelper::postAction(&i, a); }, true, false},
        {"invokeAction from worker", Worker, [](InvokerHelper &i, InvokerHelper::Action a) { return i.invokeAction(a); }, true, false},
        {"uniqueExecuteAction from worker", Worker, [](InvokerHelper &i, InvokerHelper::Action a) { return i.uniqueExecuteAction(&i, a); }, false, false},
        {"invokeAndWait from worker", Worker, [](InvokerHelper &i, InvokerHelper::Action a) { return i.invokeAndWait(a, 60000); }, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InvokerHelper invoker;
        invoker.markReady();
        invoker.clearReady();
        invoker.markReady();  // nothing sets it back
        EXPECT_FALSE(invoker.isReady());
        std::atomic<bool> ran{false};
        bool accepted = false;
        auto action = [&ran] { ran = true; };
        if (c.from == Owner) {
            accepted = c.call(invoker, action);
        } else {
            std::thread worker([&] { accepted = c.call(invoker, action); });
            worker.join();
        }
        EXPECT_EQ(accepted, c.accepted);
        QCoreApplication::processEvents();
        EXPECT_FALSE(pumpUntil([&] { return ran.load() != c.runs; }, 50));
        EXPECT_EQ(ran.load(), c.runs);
    }
}

TEST_F(InvokerHelperTest, UniqueExecuteActionKeepsOneWaitingActionPerKey)
{
    InvokerHelper *invoker = InvokerHelper::instance();
    Journal journal;
    int key = 0;
    int otherKey = 0;
    OvTest::ThreadLatch firstStarted;
    OvTest::ThreadLatch firstCallsMade;
    OvTest::ThreadLatch thirdHandedOver;
    std::vector<bool> results;

    std::thread worker([&] {
        results.push_back(invoker->uniqueExecuteAction(&key, [&] {
            journal.add("first");
            firstStarted.release();
            // Keep the first action running until the third call was made.
            thirdHandedOver.tryAcquire(5000);
        }));
        results.push_back(invoker->uniqueExecuteAction(&key, [&] { journal.add("second"); }));
        results.push_back(invoker->uniqueExecuteAction(&otherKey, [&] { journal.add("other key"); }));
        firstCallsMade.release();
        if (firstStarted.tryAcquire(5000))
            results.push_back(invoker->uniqueExecuteAction(&key, [&] { journal.add("third"); }));
        thirdHandedOver.release();
    });
    // The main thread looks at its events only once the first calls are made.
    ASSERT_TRUE(firstCallsMade.tryAcquire(5000));
    ASSERT_TRUE(pumpUntil([&] { return journal.size() == 3; }));
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(journal.all(), (std::vector<std::string>{"first", "other key", "third"}));
    EXPECT_EQ(results, (std::vector<bool>{true, false, true, true}));
}

TEST_F(InvokerHelperTest, UniqueExecuteActionOnOwnerRunsAtOnce)
{
    InvokerHelper *invoker = InvokerHelper::instance();
    int runs = 0;
    int key = 0;
    EXPECT_TRUE(invoker->uniqueExecuteAction(&key, [&] { ++runs; }));
    EXPECT_TRUE(invoker->uniqueExecuteAction(&key, [&] { ++runs; }));
    EXPECT_EQ(runs, 2);
}

TEST_F(InvokerHelperTest, InvokeAndWaitOnOwnerRunsAtOnce)
{
    bool ran = false;
    EXPECT_TRUE(InvokerHelper::instance()->invokeAndWait([&] { ran = true; }, 3000));
    EXPECT_TRUE(ran);
}

TEST_F(InvokerHelperTest, InvokeAndWaitFromWorkerReportsWhetherTheActionRan)
{
    struct Case { const char *name; int timeoutMs; bool mainBusyUntilReturn; int actionMs; bool ran; };
    const Case cases[] = {
        {"runs in time", 3000, false, 0, true},
        // The action starts before the time-out but ends after it: the caller
        // waits for its end, so its captures stay valid.
        {"started action is waited for", 100, false, 400, true},
        // The main thread looks at no events until the caller has given up:
        // the action never runs.
        {"queued past the time-out never runs", 100, true, 0, false},
    };
    QThread *mainThread = QThread::currentThread();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> finished{false};
        std::atomic<int> result{-1};
        std::atomic<int> valueSeenAfterReturn{-1};
        std::atomic<bool> ranOnMain{false};
        std::atomic<int> runs{0};
        OvTest::ThreadLatch returned;
        std::thread worker([&] {
            int local = 0;  // written by the action on the main thread
            result = InvokerHelper::instance()->invokeAndWait([&] {
                ++runs;
                ranOnMain = QThread::currentThread() == mainThread;
                QThread::msleep(c.actionMs);
                local = 7;
            }, c.timeoutMs);
            valueSeenAfterReturn = local;
            finished = true;
            returned.release();
        });
        if (c.mainBusyUntilReturn) {
            ASSERT_TRUE(returned.tryAcquire(10000));
        }
        ASSERT_TRUE(pumpUntil([&] { return finished.load(); }, 10000));
        worker.join();
        QCoreApplication::processEvents();  // a stale hand-over would run here
        EXPECT_EQ(result.load(), c.ran ? 1 : 0);
        EXPECT_EQ(runs.load(), c.ran ? 1 : 0);
        EXPECT_EQ(valueSeenAfterReturn.load(), c.ran ? 7 : 0);
        if (c.ran) {
            EXPECT_TRUE(ranOnMain);
        }
    }
}

// Tells the test when a closure has been handed over to it.
class HandOverSignallingInvoker : public InvokerHelper
{
public:
    OvTest::ThreadLatch handedOver;
    bool invokeAction(Action action) override
    {
        const bool accepted = InvokerHelper::invokeAction(std::move(action));
        handedOver.release();
        return accepted;
    }
};

TEST_F(InvokerHelperTest, InvokeAndWaitEndsAtOnceWhenTheHandOverIsDropped)
{
    struct Case { const char *name; bool clearAfterHandOver; };
    for (const Case &c : {Case{"invoker cleared", true}, Case{"invoker destroyed", false}}) {
        SCOPED_TRACE(c.name);
        auto *invoker = new HandOverSignallingInvoker;
        invoker->markReady();
        std::atomic<int> result{-1};
        std::atomic<bool> ran{false};
        std::thread worker([&] {
            // A minute-long time-out: the test only ends early if the drop
            // is noticed.
            result = invoker->invokeAndWait([&] { ran = true; }, 60000);
        });
        ASSERT_TRUE(invoker->handedOver.tryAcquire(10000));
        if (c.clearAfterHandOver) {
            invoker->clearReady();
            QCoreApplication::processEvents();
        } else {
            delete invoker;
            invoker = nullptr;
        }
        QElapsedTimer clock;
        clock.start();
        worker.join();
        EXPECT_LT(clock.elapsed(), 30000);
        EXPECT_EQ(result.load(), 0);
        EXPECT_FALSE(ran);
        delete invoker;
    }
}

TEST_F(InvokerHelperTest, ManyThreadsPostNestedActionsThatRunSeriallyInOrder)
{
    InvokerHelper *invoker = InvokerHelper::instance();
    constexpr int threads = 4;
    constexpr int perThread = 50;
    std::vector<std::vector<int>> seen(threads);  // main thread only
    int running = 0;
    int overlaps = 0;
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                invoker->invokeAction([&, t, i] {
                    // Each handed-over closure queues a serialised pair.
                    invoker->executeAction([&, t, i] {
                        overlaps += running++ > 0;
                        seen[t].push_back(2 * i);
                        invoker->executeAction([&, t, i] {
                            overlaps += running++ > 0;
                            seen[t].push_back(2 * i + 1);
                            --running;
                            ++done;
                        });
                        --running;
                    });
                });
            }
        });
    }
    for (std::thread &w : workers)
        w.join();
    ASSERT_TRUE(pumpUntil([&] { return done.load() == threads * perThread; }, 20000));
    EXPECT_EQ(overlaps, 0);
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(2 * perThread));
        for (int k = 0; k < 2 * perThread; ++k)
            EXPECT_EQ(seen[t][k], k) << "thread " << t;
    }
}

TEST_F(InvokerHelperTest, WaitUntilReportsTimeOut)
{
    struct Case { const char *name; std::function<bool()> condition; int timeoutMs; bool timedOut; int minEvaluations; };
    int evaluations = 0;
    const Case cases[] = {
        {"already true", [&] { ++evaluations; return true; }, 1000, false, 1},
        {"never true", [&] { ++evaluations; return false; }, 100, true, 2},
        {"null condition counts as met", nullptr, 1000, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        evaluations = 0;
        EXPECT_EQ(InvokerHelper::waitUntil(c.timeoutMs, c.condition), c.timedOut);
        EXPECT_GE(evaluations, c.minEvaluations);
        if (!c.timedOut && c.condition) {
            EXPECT_EQ(evaluations, 1);
        }
    }
}

TEST_F(InvokerHelperTest, WaitUntilProcessesEventsUntilTheConditionHolds)
{
    bool flag = false;
    InvokerHelper::postAction(InvokerHelper::instance(), [&] { flag = true; });
    EXPECT_FALSE(InvokerHelper::waitUntil(5000, [&] { return flag; }));
}

// A wait for what another thread sets, or for nothing until its time-out,
// sleeps between its checks: the waiting thread's CPU time stays a small
// share of the wait, with or without an event loop on that thread. It still
// sees the other thread's change within a few milliseconds.
TEST_F(InvokerHelperTest, WaitUntilSleepsBetweenChecksAndSeesAnotherThreadsChange)
{
    const auto threadCpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    };
    const auto waitOnThisThread = [&threadCpuMs](double *cpuShare, qint64 *lateMs) {
        std::atomic<bool> set{false};
        QElapsedTimer sinceSet;
        std::thread setter([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sinceSet.start();
            set = true;
        });
        const double cpuBefore = threadCpuMs();
        QElapsedTimer waited;
        waited.start();
        const bool timedOut = InvokerHelper::waitUntil(5000, [&set] { return set.load(); });
        *lateMs = sinceSet.elapsed();
        *cpuShare = (threadCpuMs() - cpuBefore) / double(qMax<qint64>(1, waited.elapsed()));
        setter.join();
        return !timedOut;
    };
    double share = 1;
    qint64 late = -1;
    ASSERT_TRUE(waitOnThisThread(&share, &late));
    EXPECT_LT(share, 0.25) << "the main thread's wait";
    EXPECT_LT(late, 200);
    // A plain thread has no event loop to sleep in.
    std::thread plain([&] {
        double plainShare = 1;
        qint64 plainLate = -1;
        EXPECT_TRUE(waitOnThisThread(&plainShare, &plainLate));
        EXPECT_LT(plainShare, 0.25) << "a plain thread's wait";
        EXPECT_LT(plainLate, 200);
    });
    plain.join();
    const double cpuBefore = threadCpuMs();
    EXPECT_TRUE(InvokerHelper::waitUntil(300, [] { return false; }));
    EXPECT_LT((threadCpuMs() - cpuBefore) / 300.0, 0.25) << "a wait that times out";
}

TEST_F(InvokerHelperTest, WaitWithDeadlinePollsUntilDoneOrExpired)
{
    struct Case { const char *name; int timeoutMs; int doneOnCall; std::vector<bool> expiredFlags; };
    const Case cases[] = {
        {"never done, 250 ms", 250, 0, {false, false, true}},
        {"done on the second poll", 10000, 2, {false, false}},
        {"zero deadline expires at once", 0, 0, {true}},
        {"negative deadline expires at once", -5, 0, {true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QObject context;
        std::vector<bool> flags;
        bool finished = false;
        InvokerHelper::waitWithDeadline(c.timeoutMs, &context, [&](bool expired) {
            flags.push_back(expired);
            const bool done = int(flags.size()) == c.doneOnCall;
            finished = expired || done;
            return done;
        });
        EXPECT_TRUE(flags.empty());  // returns at once
        ASSERT_TRUE(pumpUntil([&] { return finished; }));
        pumpUntil([] { return false; }, 250);  // no further polls
        // Polls come every 100 ms, but a loaded machine may run them late and
        // so see the deadline sooner: never more polls than planned, every poll
        // but the last unexpired, and the last one as planned.
        ASSERT_FALSE(flags.empty());
        EXPECT_LE(flags.size(), c.expiredFlags.size());
        EXPECT_EQ(flags.back(), c.expiredFlags.back());
        for (size_t i = 0; i + 1 < flags.size(); ++i)
            EXPECT_FALSE(flags[i]) << "poll " << i;
    }
}

TEST_F(InvokerHelperTest, WaitWithDeadlineStopsWhenItsContextIsGone)
{
    auto *context = new QObject;
    int polls = 0;
    InvokerHelper::waitWithDeadline(10000, context, [&](bool) { ++polls; return false; });
    ASSERT_TRUE(pumpUntil([&] { return polls >= 1; }));
    delete context;
    const int before = polls;
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(polls, before);

    int nullPolls = 0;
    InvokerHelper::waitWithDeadline(100, nullptr, [&](bool) { ++nullPolls; return false; });
    pumpUntil([] { return false; }, 250);
    EXPECT_EQ(nullPolls, 0);
}

} // namespace

namespace {

// A worker that asks for the process-wide invoker before the main thread has
// must not become its owner: actions handed over would then run on a thread
// that may end. Checked in a child process, where nothing has made it yet.
TEST(InvokerHelperFirstUse, MadeFirstOnAWorkerItStillBelongsToTheMainThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT({
        InvokerHelper *madeOnWorker = nullptr;
        std::thread worker([&] { madeOnWorker = InvokerHelper::instance(); });
        worker.join();
        QThread *mainThread = QCoreApplication::instance()->thread();
        InvokerHelper::initOnLoad();
        bool ran = false;
        std::thread other([&] { InvokerHelper::postAction(madeOnWorker, [&] { ran = QThread::currentThread() == mainThread; }); });
        other.join();
        InvokerHelper::waitUntil(5000, [&] { return ran; });
        const bool ok = madeOnWorker == InvokerHelper::instance() && madeOnWorker->ownerThread() == mainThread
            && madeOnWorker->thread() == mainThread && ran;
        std::exit(ok ? 0 : 1);
    }, ::testing::ExitedWithCode(0), "");
}

} // namespace
