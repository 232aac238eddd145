// The streaming copy: every byte of the block arrives, whatever the sizes
// and alignments, and not one byte around it is written.
#include "memory/OvStreamCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(StreamCopy, EveryByteArrivesAndNothingAroundTheBlockChanges)
{
    struct Case {
        size_t bytes;
        size_t toOffset;
        size_t fromOffset;
    };
    const size_t big = OvStreamCopy::kStreamFrom;
    const Case cases[] = {
        {0, 0, 0},          {1, 3, 0},          {63, 1, 2},          {4096, 0, 0},
        {big - 1, 4, 0},    {big, 0, 0},        {big, 4, 0},         {big + 1, 7, 3},
        {big + 63, 15, 1},  {big + 64, 12, 0},  {1920 * 1080 * 4, 28, 0}, {1920 * 1080 * 4 + 5, 9, 5},
    };
    constexpr size_t guard = 80;
    for (const Case& c : cases) {
        std::vector<uint8_t> source(c.bytes + c.fromOffset);
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = uint8_t(i * 7 + i / 251);
        std::vector<uint8_t> target(guard + c.toOffset + c.bytes + guard, 0xEE);
        uint8_t* to = target.data() + guard + c.toOffset;
        OvStreamCopy::copy(to, source.data() + c.fromOffset, c.bytes);
        for (size_t i = 0; i < c.bytes; ++i) {
            if (to[i] != source[c.fromOffset + i]) {
                ADD_FAILURE() << c.bytes << " bytes to +" << c.toOffset << ": byte " << i << " differs";
                break;
            }
        }
        for (size_t i = 0; i < guard + c.toOffset; ++i)
            ASSERT_EQ(0xEE, target[i]) << c.bytes << " bytes: written " << (guard + c.toOffset - i) << " before";
        for (size_t i = guard + c.toOffset + c.bytes; i < target.size(); ++i)
            ASSERT_EQ(0xEE, target[i]) << c.bytes << " bytes: written past the end";
    }
}

} // namespace
