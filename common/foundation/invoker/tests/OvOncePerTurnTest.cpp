#include "invoker/OvOncePerTurn.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Counted : QObject
{
    int calls = 0;
    OvOncePerTurn later{this, [this] { ++calls; }};
};

TEST(OvOncePerTurn, RequestsOfOneTurnMakeOneLaterCallAndTheNextTurnAnother)
{
    Counted counted;
    for (int i = 0; i < 3; ++i)
        counted.later.request();
    EXPECT_EQ(counted.calls, 0) << "not inside the request";
    EXPECT_TRUE(counted.later.isPending());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counted.calls, 1);
    EXPECT_FALSE(counted.later.isPending());
    counted.later.request();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counted.calls, 2);
}

TEST(OvOncePerTurn, ACallRunNowIsNotRunAgainByItsPostedTurn)
{
    Counted counted;
    counted.later.runNow();
    EXPECT_EQ(counted.calls, 0) << "nothing was asked for";
    counted.later.request();
    counted.later.runNow();
    EXPECT_EQ(counted.calls, 1);
    EXPECT_FALSE(counted.later.isPending());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counted.calls, 1) << "the posted turn finds it done";
}

TEST(OvOncePerTurn, ACallWhoseContextIsGoneIsDropped)
{
    auto counted = std::make_unique<Counted>();
    counted->later.request();
    counted.reset();
    QCoreApplication::sendPostedEvents();
    SUCCEED() << "no call reached the deleted context";
}

} // namespace
