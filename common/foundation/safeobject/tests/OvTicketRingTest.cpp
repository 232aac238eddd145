#include "safeobject/OvTicketRing.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <random>

namespace {

// Random pushes, takes from the front and takes by ticket answer as a deque
// with a ticket map does: the ring grows while values wrap around its end,
// skips the holes left in the middle, and every value stays with its ticket.
TEST(TicketRing, AnswersAsADequeThroughRandomChanges)
{
    struct Case
    {
        int steps;
        int pushWeight; // out of 10: pushes against takes
    };
    const Case cases[] = {{2000, 5}, {5000, 7}, {5000, 3}, {20000, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps, push weight " << c.pushWeight);
        std::mt19937 random(uint32_t(c.steps * 10 + c.pushWeight));
        std::uniform_int_distribution<int> pick(0, 9);
        OvTicketRing<int> ring;
        std::map<OvTicketRing<int>::Ticket, int> expected; // ticket order is queue order
        int next = 0;
        for (int step = 0; step < c.steps; ++step) {
            const int choice = pick(random);
            int got = -1;
            if (choice < c.pushWeight) {
                expected[ring.push(next)] = next;
                ++next;
            } else if (choice % 2 == 0 || expected.empty()) {
                const bool took = ring.takeFront(got);
                ASSERT_EQ(took, !expected.empty());
                if (took) {
                    EXPECT_EQ(got, expected.begin()->second);
                    expected.erase(expected.begin());
                }
            } else {
                auto it = expected.begin();
                std::advance(it, std::uniform_int_distribution<size_t>(0, expected.size() - 1)(random));
                ASSERT_TRUE(ring.take(it->first, got));
                EXPECT_EQ(got, it->second);
                EXPECT_FALSE(ring.take(it->first, got)) << "a taken ticket answers no more";
                expected.erase(it);
            }
            ASSERT_EQ(ring.size(), expected.size());
            if (!expected.empty()) {
                ASSERT_EQ(ring.front(), expected.begin()->second);
            }
        }
    }
}

// The ring's room stays as values leave and a clear drops the values it
// holds, so a queue fed and drained in turns stops allocating.
TEST(TicketRing, KeepsItsRoomAndDropsValuesOnClear)
{
    OvTicketRing<std::shared_ptr<int>> ring;
    auto value = std::make_shared<int>(7);
    for (int i = 0; i < 40; ++i)
        ring.push(value);
    const size_t room = ring.capacity();
    EXPECT_GE(room, 40u);
    EXPECT_EQ(value.use_count(), 41);
    std::shared_ptr<int> taken;
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(ring.takeFront(taken));
        for (int i = 0; i < 30; ++i)
            ring.push(value);
    }
    EXPECT_EQ(ring.capacity(), room) << "a ring fed under its room does not grow";
    taken.reset();
    ring.clear();
    EXPECT_TRUE(ring.empty());
    EXPECT_EQ(value.use_count(), 1) << "the cleared ring holds no value";
    EXPECT_FALSE(ring.takeFront(taken));
    EXPECT_EQ(ring.capacity(), room);
}

} // namespace
