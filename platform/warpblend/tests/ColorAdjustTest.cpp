// The blend colour adjustment: the alpha map's edge ramps, curve and channel
// gains, its size limits, and the storage block.
#include "warpblend/CColorAdjust.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

QByteArray blockOf(const CColorAdjust &blend)
{
    int length = 0;
    const uint8_t *bytes = nullptr;
    blend.OutputStorageBulk(&length, &bytes);
    return QByteArray(reinterpret_cast<const char *>(bytes), length);
}

// B, G, R, A of one pixel.
QByteArray pixelAt(const CColorAdjust &blend, int x, int y)
{
    return QByteArray(reinterpret_cast<const char *>(blend.GetAlphaMap()) + (y * blend.MapWidth() + x) * 4, 4);
}

QByteArray bgra(int b, int g, int r, int a)
{
    const char pixel[4] = {char(b), char(g), char(r), char(a)};
    return QByteArray(pixel, 4);
}

} // namespace

TEST(ColorAdjust, EdgesRampAtPixelCentres)
{
    CColorAdjust blend(0, nullptr, 8, 4);
    ASSERT_NE(blend.GetAlphaMap(), nullptr);
    EXPECT_EQ(pixelAt(blend, 0, 0), bgra(255, 255, 255, 255));
    BlendBlock s;
    s.edges[0] = 0.25f;   // two pixels on the left
    s.edges[3] = 0.5f;    // two rows at the bottom
    ASSERT_TRUE(blend.SetSettings(s));
    EXPECT_EQ(pixelAt(blend, 0, 0), bgra(64, 64, 64, 255));      // 0.25
    EXPECT_EQ(pixelAt(blend, 1, 0), bgra(191, 191, 191, 255));  // 0.75
    EXPECT_EQ(pixelAt(blend, 2, 0), bgra(255, 255, 255, 255));
    EXPECT_EQ(pixelAt(blend, 7, 1), bgra(255, 255, 255, 255));
    EXPECT_EQ(pixelAt(blend, 7, 3), bgra(64, 64, 64, 255));
    EXPECT_EQ(pixelAt(blend, 0, 3), bgra(16, 16, 16, 255));      // 0.25 × 0.25

    s.curve = 2.0f;
    s.gains[0] = 0.5f;   // red
    ASSERT_TRUE(blend.SetSettings(s));
    EXPECT_EQ(pixelAt(blend, 1, 0), bgra(143, 143, 72, 255));   // 0.5625, red halved
}

TEST(ColorAdjust, TheBlockRoundTripsAndValuesOutOfRangeAreRefused)
{
    CColorAdjust blend(0, nullptr, 16, 16);
    BlendBlock s;
    s.edges[2] = 0.3f;
    s.curve = 2.2f;
    s.gains[1] = 0.9f;
    ASSERT_TRUE(blend.SetSettings(s));
    const QByteArray block = blockOf(blend);
    ASSERT_EQ(block.size(), 40);
    EXPECT_EQ(block.left(8), QByteArray::fromHex("4f56574200010010"));
    const CColorAdjust read(block.size(), reinterpret_cast<const uint8_t *>(block.constData()), 16, 16);
    EXPECT_FALSE(read.IsForeignBlock());
    EXPECT_EQ(blockOf(read), block);
    EXPECT_EQ(0, std::memcmp(read.GetAlphaMap(), blend.GetAlphaMap(), 16 * 16 * 4));

    for (auto bad : {+[](BlendBlock &b) { b.edges[0] = 1.5f; }, +[](BlendBlock &b) { b.curve = 0.0f; },
                     +[](BlendBlock &b) { b.gains[2] = -0.1f; }, +[](BlendBlock &b) { b.edges[1] = NAN; }}) {
        BlendBlock wrong = s;
        bad(wrong);
        EXPECT_FALSE(blend.SetSettings(wrong));
    }
    EXPECT_EQ(blockOf(blend), block);
}

TEST(ColorAdjust, ForeignBlocksAndSizesOutOfBounds)
{
    const QByteArray abc("abc");
    const CColorAdjust foreign(3, reinterpret_cast<const uint8_t *>(abc.constData()), 4, 4);
    EXPECT_TRUE(foreign.IsForeignBlock());
    EXPECT_EQ(blockOf(foreign), abc);
    EXPECT_EQ(pixelAt(foreign, 0, 0), bgra(255, 255, 255, 255));

    for (auto size : {std::pair{0, 10}, std::pair{10, -1}, std::pair{16385, 1}, std::pair{16384, 16384}})
        EXPECT_EQ(CColorAdjust(0, nullptr, size.first, size.second).GetAlphaMap(), nullptr);
    EXPECT_NE(CColorAdjust(0, nullptr, 7680, 1).GetAlphaMap(), nullptr);
}
