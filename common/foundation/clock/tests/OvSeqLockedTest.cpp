#include "clock/OvSeqLocked.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// Every field holds the same number after each change, so a reader that saw
// part of one change and part of another finds them unequal.
struct Fields {
    double a = 0;
    int64_t b = 0;
    double c = 0;
    int d = 0;
    bool even = true;
};

bool consistent(const Fields& f)
{
    return f.a == double(f.b) && f.c == double(f.b) && f.d == int(f.b) && f.even == (f.b % 2 == 0);
}

TEST(OvSeqLocked, ReadersNeverSeeHalfOfAChange)
{
    OvSeqLocked<Fields> shared;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r)
        readers.emplace_back([&] {
            while (!done)
                if (!consistent(shared.read()))
                    ++torn;
        });
    // Two writers: a change is made from the latest value, so none is lost.
    constexpr int kChanges = 20000;
    auto writer = [&] {
        for (int i = 0; i < kChanges; ++i)
            shared.update([](Fields& f) {
                ++f.b;
                f.a = f.c = double(f.b);
                f.d = int(f.b);
                f.even = f.b % 2 == 0;
            });
    };
    std::thread first(writer), second(writer);
    first.join();
    second.join();
    done = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(shared.read().b, 2 * kChanges) << "a change was lost";
}

TEST(OvSeqLocked, StartsWithTheGivenValueAndTakesAWrite)
{
    Fields start;
    start.b = 7;
    OvSeqLocked<Fields> shared(start);
    EXPECT_EQ(shared.read().b, 7);
    Fields next;
    next.a = 1.5;
    shared.write(next);
    EXPECT_EQ(shared.read().a, 1.5);
    EXPECT_EQ(shared.read().b, 0);
}

} // namespace
