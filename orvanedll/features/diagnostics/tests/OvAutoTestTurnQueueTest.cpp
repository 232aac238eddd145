#include "features/diagnostics/OvAutoTestTurnQueue.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace AutoTestTurnQueueTest {

// One pass of the posted calls, as one turn of the event loop delivers them.
void oneTurn()
{
    QCoreApplication::sendPostedEvents();
}

TEST(AutoTestTurnQueue, RunsOneChangePerTurnInTheOrderAsked)
{
    OvAutoTestTurnQueue queue;
    QStringList ran;
    for (const char *name : {"first", "second", "third"})
        queue.later([&ran, name] { ran << QLatin1String(name); });
    // Nothing runs inside the tick that asked.
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(queue.waiting(), 3);
    const QStringList expected{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")};
    for (int turn = 1; turn <= 3; ++turn) {
        oneTurn();
        EXPECT_EQ(ran, expected.mid(0, turn)) << "turn " << turn;
    }
    oneTurn();
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(queue.waiting(), 0);
}

TEST(AutoTestTurnQueue, AChangeAskedByAChangeComesAfterTheOnesWaiting)
{
    OvAutoTestTurnQueue queue;
    QStringList ran;
    queue.later([&] {
        ran << QStringLiteral("a");
        queue.later([&] { ran << QStringLiteral("c"); });
    });
    queue.later([&] { ran << QStringLiteral("b"); });
    for (int turn = 0; turn < 4; ++turn)
        oneTurn();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(AutoTestTurnQueue, ChangesStillWaitingWhenTheQueueGoesAreDropped)
{
    int ran = 0;
    auto queue = std::make_unique<OvAutoTestTurnQueue>();
    queue->later([&] { ++ran; });
    queue->later([&] { ++ran; });
    oneTurn();
    EXPECT_EQ(ran, 1);
    queue.reset();
    oneTurn();
    oneTurn();
    EXPECT_EQ(ran, 1);
}

TEST(AutoTestTurnQueue, AQueueThatGoesInsideItsOwnChangeIsNotUsedAfterwards)
{
    int ran = 0;
    auto queue = std::make_unique<OvAutoTestTurnQueue>();
    queue->later([&] {
        ++ran;
        queue.reset();
    });
    queue->later([&] { ++ran; });
    oneTurn();
    oneTurn();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(queue, nullptr);
}

} // namespace AutoTestTurnQueueTest

namespace AutoTestTurnQueueTest {

// The tester takes no tick while the queue is busy: a change that waits
// with the event loop turning keeps it busy until it ends.
TEST(AutoTestTurnQueue, IsBusyFromTheFirstChangeAskedUntilTheLastHasEnded)
{
    OvAutoTestTurnQueue queue;
    EXPECT_FALSE(queue.busy());
    bool busyInside = false;
    bool busyInWait = false;
    queue.later([&] {
        busyInside = queue.busy();
        // A wait that turns the event loop, as the station waits do.
        QCoreApplication::sendPostedEvents();
        busyInWait = queue.busy();
    });
    EXPECT_TRUE(queue.busy());
    oneTurn();
    EXPECT_TRUE(busyInside);
    EXPECT_TRUE(busyInWait);
    EXPECT_FALSE(queue.busy());
}

} // namespace AutoTestTurnQueueTest
