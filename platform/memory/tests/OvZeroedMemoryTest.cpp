// Zeroed memory: zero filled, aligned and writable over its whole size
// whether it comes from the heap or is a mapping of its own, and handed over
// (not copied or freed twice) when moved.
#include "memory/OvZeroedMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {
constexpr size_t kMiB = size_t(1) << 20;

bool allZero(const uint8_t* bytes, size_t n)
{
    return std::all_of(bytes, bytes + n, [](uint8_t b) { return b == 0; });
}
} // namespace

TEST(ZeroedMemory, EverySizeIsZeroedAlignedAndWritableToItsEnd)
{
    struct Case {
        size_t bytes;
        bool mapped;
    };
    const Case cases[] = {{1, false},           {63, false},         {4096, false},   {2 * kMiB - 1, false},
                          {2 * kMiB, true},     {8 * kMiB + 5, true}, {3 * kMiB + 64, true}};
    for (const Case& c : cases) {
        OvZeroedMemory memory(c.bytes, 64);
        ASSERT_NE(memory.data(), nullptr) << c.bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(memory.data()) % 64, 0u) << c.bytes;
        EXPECT_EQ(memory.mapped(), c.mapped) << c.bytes;
        if (c.mapped) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(memory.data()) % OvZeroedMemory::kHugePage, 0u)
                << c.bytes << " starts on a huge-page boundary";
        }
        EXPECT_TRUE(allZero(memory.data(), c.bytes)) << c.bytes;
        std::fill(memory.data(), memory.data() + c.bytes, uint8_t(0xA5));
        EXPECT_EQ(memory.data()[c.bytes - 1], 0xA5) << c.bytes;
    }
}

TEST(ZeroedMemory, FreshMemoryAfterFreedMemoryIsZeroAgain)
{
    // A freed block the allocator hands out again must not show its old pixels.
    for (size_t bytes : {size_t(64 * 1024), 8 * kMiB}) {
        {
            OvZeroedMemory dirty(bytes, 64);
            std::fill(dirty.data(), dirty.data() + bytes, uint8_t(0xFF));
        }
        OvZeroedMemory fresh(bytes, 64);
        ASSERT_NE(fresh.data(), nullptr);
        EXPECT_TRUE(allZero(fresh.data(), bytes)) << bytes;
    }
}

TEST(ZeroedMemory, MovingHandsTheBlockOverOnce)
{
    for (size_t bytes : {size_t(4096), 4 * kMiB}) {
        OvZeroedMemory first(bytes, 64);
        uint8_t* const block = first.data();
        block[bytes - 1] = 7;
        OvZeroedMemory second(std::move(first));
        EXPECT_EQ(first.data(), nullptr);
        EXPECT_EQ(second.data(), block);
        OvZeroedMemory third(16, 64);
        third = std::move(second);  // frees third's own block, takes the big one
        EXPECT_EQ(second.data(), nullptr);
        ASSERT_EQ(third.data(), block);
        EXPECT_EQ(third.data()[bytes - 1], 7);
        EXPECT_EQ(third.mapped(), bytes >= OvZeroedMemory::kHugePage);
    }
}
