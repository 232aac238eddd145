#include "invoker/Dispacher.h"
#include "invoker/OvThreadHelper.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "support/OvThreadLatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

bool pumpFor(const std::function<bool()> &done, int timeoutMs = 5000)
{
    return !InvokerHelper::waitUntil(timeoutMs, done);
}

TEST(OvThreadHelper, StartReturnsOnceTheInvokerExistsAndInvokeRunsOnTheThread)
{
    OvThreadHelper thread;
    EXPECT_EQ(thread.currentInvoker(), nullptr);
    EXPECT_FALSE(thread.invoke([] {}));
    ASSERT_TRUE(thread.startThreadAndWait());
    ASSERT_NE(thread.currentInvoker(), nullptr);
    EXPECT_TRUE(thread.currentInvoker()->isReady());
    EXPECT_EQ(thread.currentInvoker()->ownerThread(), &thread);

    std::atomic<QThread *> ranOn{nullptr};
    EXPECT_TRUE(thread.invoke([&] { ranOn = QThread::currentThread(); }));
    ASSERT_TRUE(pumpFor([&] { return ranOn.load() != nullptr; }));
    EXPECT_EQ(ranOn.load(), &thread);
}

TEST(OvThreadHelper, InvokeAndWaitRunsOnTheThreadBeforeReturning)
{
    OvThreadHelper thread;
    ASSERT_TRUE(thread.startThreadAndWait());
    QThread *ranOn = nullptr;
    EXPECT_TRUE(thread.invokeAndWait([&] { ranOn = QThread::currentThread(); }, 3000));
    EXPECT_EQ(ranOn, &thread);

    // From the thread itself: runs inline.
    bool inner = false;
    bool innerResult = false;
    EXPECT_TRUE(thread.invokeAndWait([&] {
        innerResult = thread.invokeAndWait([&] { inner = true; }, 3000);
    }, 3000));
    EXPECT_TRUE(inner);
    EXPECT_TRUE(innerResult);
}

TEST(OvThreadHelper, AfterQuitHandOversAreRefused)
{
    OvThreadHelper thread;
    ASSERT_TRUE(thread.startThreadAndWait());
    thread.quit();
    ASSERT_TRUE(thread.wait(5000));
    EXPECT_EQ(thread.currentInvoker(), nullptr);
    bool ran = false;
    EXPECT_FALSE(thread.invoke([&] { ran = true; }));
    EXPECT_FALSE(thread.invokeAndWait([&] { ran = true; }, 100));
    EXPECT_FALSE(ran);
}

TEST(OvThreadHelper, WaitingCallerIsReleasedWhenTheThreadEnds)
{
    OvThreadHelper thread;
    ASSERT_TRUE(thread.startThreadAndWait());
    OvTest::ThreadLatch busy;
    OvTest::ThreadLatch release;
    // Occupy the thread, queue a waited-for action behind it, then end the loop.
    thread.invoke([&] {
        busy.release();
        release.tryAcquire(5000);
        QThread::currentThread()->quit();
    });
    ASSERT_TRUE(busy.tryAcquire(5000));
    std::atomic<int> result{-1};
    bool ran = false;
    std::thread caller([&] { result = thread.invokeAndWait([&] { ran = true; }, 60000); });
    QThread::msleep(50);
    release.release();
    QElapsedTimer clock;
    clock.start();
    caller.join();
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(result.load(), 0);
    EXPECT_FALSE(ran);
}

TEST(OvThreadHelper, ProcessWideWorkerIsOneObject)
{
    EXPECT_EQ(OvThreadHelper::instance(), OvThreadHelper::instance());
    ASSERT_TRUE(OvThreadHelper::instance()->startThreadAndWait());
    EXPECT_TRUE(OvThreadHelper::instance()->invokeAndWait([] {}, 3000));
    OvThreadHelper::instance()->quit();
    EXPECT_TRUE(OvThreadHelper::instance()->wait(5000));
}

TEST(Dispacher, EveryReceiverRunsTheActionOnItsOwnThread)
{
    OvThreadHelper thread;
    ASSERT_TRUE(thread.startThreadAndWait());
    Receiver onMain;
    Receiver onWorker;
    onWorker.moveToThread(&thread);
    Dispacher dispatcher;
    dispatcher.attach(&onMain);
    dispatcher.attach(&onWorker);
    dispatcher.attach(nullptr);

    std::mutex mutex;
    std::vector<std::pair<Receiver *, QThread *>> runs;
    emit dispatcher.send([&](Receiver *r) {
        std::lock_guard<std::mutex> lock(mutex);
        runs.emplace_back(r, QThread::currentThread());
    });
    ASSERT_TRUE(pumpFor([&] { std::lock_guard<std::mutex> lock(mutex); return runs.size() == 2; }));
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto &run : runs) {
        QThread *expected = run.first == &onMain ? QCoreApplication::instance()->thread() : &thread;
        EXPECT_EQ(run.second, expected);
    }
    // The worker-side receiver must go before its thread does.
    thread.invokeAndWait([&] { onWorker.moveToThread(QCoreApplication::instance()->thread()); }, 3000);
}

} // namespace
