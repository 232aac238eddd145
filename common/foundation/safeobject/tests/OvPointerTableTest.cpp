#include "safeobject/OvPointerTable.h"

#include "NeighbourAddresses.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

TEST(PointerTable, NullIsNeverAKey)
{
    OvPointerTable<int> table;
    bool added = true;
    EXPECT_EQ(table.insert(nullptr, &added), nullptr);
    EXPECT_FALSE(added);
    EXPECT_FALSE(table.contains(nullptr));
    EXPECT_FALSE(table.remove(nullptr));
    EXPECT_TRUE(table.isEmpty());
}

// Random inserts, changes and removals answer as an ordered map does: the
// table grows, wraps around its end and closes the gaps removals leave in
// its runs, and the values stay with their keys through all of it.
TEST(PointerTable, AnswersAsAnOrderedMapThroughRandomChanges)
{
    for (const RandomChangesCase &c : randomChangesCases()) {
        SCOPED_TRACE(testing::Message() << c.addresses << " addresses " << c.stride << " apart");
        const std::vector<const void *> pool = neighbourAddresses(c.addresses, c.stride);
        std::mt19937 random(uint32_t(c.addresses * 31 + c.stride));
        std::uniform_int_distribution<int> pick(0, c.addresses - 1);
        OvPointerTable<int> table;
        if (c.reserved)
            table.reserve(c.addresses);
        const int reservedRoom = table.capacity();
        std::map<const void *, int> expected;
        for (int step = 0; step < c.steps; ++step) {
            const void *address = pool[size_t(pick(random))];
            // Mostly inserts early on, mostly removals later, so the table fills and drains.
            const bool adds = (random() % 100) < (step < c.steps / 2 ? 70 : 35);
            if (adds) {
                bool added = false;
                int *value = table.insert(address, &added);
                ASSERT_NE(value, nullptr);
                ASSERT_EQ(added, expected.count(address) == 0) << "step " << step;
                if (added) {
                    ASSERT_EQ(*value, 0) << "a new key's value is made anew";
                }
                *value = step;
                expected[address] = step;
            } else {
                ASSERT_EQ(table.remove(address), expected.erase(address) == 1) << "step " << step;
            }
            ASSERT_EQ(table.size(), int(expected.size()));
            if (step % 97 == 0) {
                for (const void *each : pool) {
                    const auto found = expected.find(each);
                    const int *value = table.find(each);
                    ASSERT_EQ(value != nullptr, found != expected.end()) << "step " << step;
                    if (value) {
                        ASSERT_EQ(*value, found->second) << "step " << step;
                    }
                }
            }
        }
        if (c.reserved) {
            EXPECT_EQ(table.capacity(), reservedRoom) << "a reserved table grew";
        }
        for (const auto &entry : expected)
            EXPECT_TRUE(table.find(entry.first) && *table.find(entry.first) == entry.second);
        table.clear();
        EXPECT_TRUE(table.isEmpty());
        for (const void *each : pool)
            EXPECT_FALSE(table.contains(each));
    }
}

TEST(PointerTable, ReserveKeepsTheEntriesAndNeverShrinks)
{
    const std::vector<const void *> pool = neighbourAddresses(500, 8);
    OvPointerTable<int> table;
    for (size_t i = 0; i < pool.size(); ++i) {
        bool added = false;
        *table.insert(pool[i], &added) = int(i);
    }
    const int room = table.capacity();
    table.reserve(10);
    EXPECT_EQ(table.capacity(), room);
    table.reserve(room * 4);
    EXPECT_GE(table.capacity(), room * 4);
    for (size_t i = 0; i < pool.size(); ++i)
        EXPECT_TRUE(table.find(pool[i]) && *table.find(pool[i]) == int(i));
    EXPECT_EQ(table.size(), 500);
}

} // namespace
