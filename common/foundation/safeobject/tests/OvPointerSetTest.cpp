#include "safeobject/OvPointerSet.h"

#include "NeighbourAddresses.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

TEST(PointerSet, NullIsNeverAMember)
{
    OvPointerSet set;
    EXPECT_FALSE(set.contains(nullptr));
    EXPECT_FALSE(set.insert(nullptr));
    EXPECT_FALSE(set.remove(nullptr));
    EXPECT_TRUE(set.isEmpty());
}

TEST(PointerSet, InsertAndRemoveSayWhetherTheyChangedTheSet)
{
    int object = 0;
    OvPointerSet set;
    EXPECT_FALSE(set.contains(&object));
    EXPECT_TRUE(set.insert(&object));
    EXPECT_FALSE(set.insert(&object));
    EXPECT_EQ(set.size(), 1);
    EXPECT_TRUE(set.contains(&object));
    EXPECT_TRUE(set.remove(&object));
    EXPECT_FALSE(set.remove(&object));
    EXPECT_FALSE(set.contains(&object));
    EXPECT_EQ(set.size(), 0);
}

// Random inserts and removals answer as an ordered set does: the table
// grows, wraps around its end and closes the gaps removals leave in its runs.
TEST(PointerSet, AnswersAsAnOrderedSetThroughRandomChanges)
{
    for (const RandomChangesCase &c : randomChangesCases()) {
        const std::vector<const void *> pool = neighbourAddresses(c.addresses, c.stride);
        std::mt19937 random(uint32_t(c.addresses * 31 + c.stride));
        std::uniform_int_distribution<int> pick(0, c.addresses - 1);
        OvPointerSet set;
        if (c.reserved)
            set.reserve(c.addresses);
        const int reservedRoom = set.capacity();
        std::set<const void *> expected;
        for (int step = 0; step < c.steps; ++step) {
            const void *address = pool[size_t(pick(random))];
            // Mostly inserts early on, mostly removals later, so the set fills and drains.
            const bool adds = (random() % 100) < (step < c.steps / 2 ? 70 : 35);
            if (adds)
                ASSERT_EQ(set.insert(address), expected.insert(address).second) << "step " << step;
            else
                ASSERT_EQ(set.remove(address), expected.erase(address) == 1) << "step " << step;
            ASSERT_EQ(set.size(), int(expected.size()));
            if (step % 97 == 0) {
                for (const void *each : pool)
                    ASSERT_EQ(set.contains(each), expected.count(each) == 1) << "step " << step;
            }
        }
        if (c.reserved) {
            EXPECT_EQ(set.capacity(), reservedRoom) << "a reserved set grew";
        }
        for (const void *each : pool)
            EXPECT_EQ(set.contains(each), expected.count(each) == 1);
    }
}

TEST(PointerSet, ReserveKeepsTheMembersAndNeverShrinks)
{
    const std::vector<const void *> pool = neighbourAddresses(500, 8);
    OvPointerSet set;
    for (const void *address : pool)
        set.insert(address);
    const int room = set.capacity();
    set.reserve(10);
    EXPECT_EQ(set.capacity(), room);
    set.reserve(room * 4);
    EXPECT_GE(set.capacity(), room * 4);
    for (const void *address : pool)
        EXPECT_TRUE(set.contains(address));
    EXPECT_EQ(set.size(), 500);
}

} // namespace
