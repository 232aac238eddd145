#include "process/OvNamedSlotPool.h"

#include <gtest/gtest.h>

TEST(OvNamedSlotPoolTest, FreedSlotsAreReusedFirstInFirstOut)
{
    OvNamedSlotPool pool("office");
    EXPECT_EQ(pool.take(), "office1");
    EXPECT_EQ(pool.take(), "office2");
    EXPECT_EQ(pool.take(), "office3");
    pool.giveBack("office2");
    pool.giveBack("office1");
    pool.giveBack("office2");   // twice: no second free entry
    pool.giveBack("office9");   // never taken
    EXPECT_EQ(pool.freeSlots(), QStringList({"office2", "office1"}));
    EXPECT_EQ(pool.take(), "office2");
    EXPECT_EQ(pool.take(), "office1");
    EXPECT_EQ(pool.take(), "office4");
    EXPECT_EQ(pool.madeSlots().size(), 4);
}
