#include "network/link/OvNetFuture.h"

#include "support/OvWaitUntil.h"

#include <gtest/gtest.h>

#include <QMetaType>
#include <QSignalSpy>

TEST(OvNetFutureTest, TheTimeoutMarkerIsItsOwnRegisteredType)
{
    EXPECT_TRUE(OvNetFuture::isTimeout(OvNetFuture::Timeout));
    EXPECT_STREQ(QMetaType::typeName(OvNetFuture::Timeout.userType()), "__Timeout");
    for (const QVariant &other : {QVariant(), QVariant(false), QVariant(0), QVariant(QString())})
        EXPECT_FALSE(OvNetFuture::isTimeout(other));
}

TEST(OvNetFutureTest, FinishesOnceWhicheverWayComesFirst)
{
    struct Case
    {
        const char *name;
        std::function<void(OvNetFuture &)> act;
        QVariant expected;
        int finishedSignals;
    };
    const Case cases[] = {
        {"result twice keeps the first",
         [](OvNetFuture &f) {
             f.setResult(7);
             f.setResult(8);
         },
         7, 1},
        {"count of two: the second count-down finishes with true",
         [](OvNetFuture &f) {
             f.setCount(2);
             EXPECT_FALSE(f.countDown());
             EXPECT_FALSE(f.isFinished());
             EXPECT_TRUE(f.countDown());
         },
         true, 1},
        {"the timer gives the marker",
         [](OvNetFuture &f) { EXPECT_TRUE(OvTest::turnEventsUntil([&] { return f.isFinished(); }, 2000)); },
         OvNetFuture::Timeout, 1},
        {"a result after the time-out changes nothing",
         [](OvNetFuture &f) {
             f.expire();
             f.setResult(true);
         },
         OvNetFuture::Timeout, 1},
    };
    for (const Case &c : cases) {
        OvNetFuture future(50);
        QSignalSpy finished(&future, &OvNetFuture::finished);
        c.act(future);
        EXPECT_TRUE(future.isFinished()) << c.name;
        EXPECT_EQ(future.result().userType(), c.expected.userType()) << c.name;
        if (!OvNetFuture::isTimeout(c.expected))
            EXPECT_EQ(future.result(), c.expected) << c.name;
        // The timer of a finished future fires no second signal.
        OvTest::turnEventsUntil([] { return false; }, 80);
        EXPECT_EQ(finished.count(), c.finishedSignals) << c.name;
        EXPECT_EQ(future.isAnswered(), !OvNetFuture::isTimeout(c.expected)) << c.name;
    }
}

TEST(OvNetFutureTest, WithoutACountTheCountDownNeverFinishes)
{
    OvNetFuture future(10000);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(future.countDown());
    EXPECT_FALSE(future.isFinished());
}

TEST(OvNetFutureTest, WaitingTurnsEventsUntilTheResultArrives)
{
    OvNetFuture future(5000);
    QTimer::singleShot(30, [&] { future.setResult(QStringLiteral("late")); });
    EXPECT_TRUE(future.waitForFinished(3000));
    EXPECT_EQ(future.result().toString(), QStringLiteral("late"));
    OvNetFuture never(5000);
    EXPECT_FALSE(never.waitForFinished(40));
}
