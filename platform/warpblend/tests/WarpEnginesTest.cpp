// Our warp engines: the map of each kind, the output's range in the whole
// warp picture, the storage block and its round trip, foreign blocks, and
// undo and redo of point edits.
#include "warpblend/CImageComplexWarp.h"
#include "warpblend/CImageLinearWarp.h"
#include "warpblend/CImageProjectionWarp.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cmath>
#include <memory>

namespace {

constexpr int kSide = kWarpMapSide;

WarpPoint mapAt(const CImageWarp &warp, int row, int column)
{
    const float *m = warp.GetWarpMap() + (row * kSide + column) * 2;
    return {m[0], m[1]};
}

QByteArray blockOf(const CImageWarp &warp)
{
    int length = 0;
    const uint8_t *bytes = nullptr;
    warp.OutputStorageBulk(&length, &bytes);
    return QByteArray(reinterpret_cast<const char *>(bytes), length);
}

const uint8_t *data(const QByteArray &bytes)
{
    return reinterpret_cast<const uint8_t *>(bytes.constData());
}

std::unique_ptr<CImageWarp> makeWarp(int type, const QByteArray &block)
{
    if (type == 0)
        return std::make_unique<CImageLinearWarp>(block.size(), data(block));
    if (type == 1)
        return std::make_unique<CImageProjectionWarp>(block.size(), data(block));
    return std::make_unique<CImageComplexWarp>(block.size(), data(block));
}

} // namespace

TEST(WarpEngines, AnEmptyBlockGivesTheEvenMapOfEveryKind)
{
    for (int type = 0; type < 3; ++type) {
        const auto warp = makeWarp(type, {});
        EXPECT_EQ(warp->GetWarpType(), type);
        EXPECT_FALSE(warp->IsForeignBlock());
        for (int i : {0, 1, 128, 200, 256})
            for (int k : {0, 3, 128, 256}) {
                const WarpPoint p = mapAt(*warp, i, k);
                EXPECT_NEAR(p.x, k / 256.0, 1e-6) << type;
                EXPECT_NEAR(p.y, i / 256.0, 1e-6) << type;
            }
        float r[4];
        warp->GetOriRangeRatio(&r[0], &r[1], &r[2], &r[3]);
        EXPECT_FLOAT_EQ(r[0], 0);
        EXPECT_FLOAT_EQ(r[1], 0);
        EXPECT_FLOAT_EQ(r[2], 1);
        EXPECT_FLOAT_EQ(r[3], 1);
    }
}

TEST(WarpEngines, ProjectionKeepsLinesStraightAndLinearDoesNot)
{
    CImageProjectionWarp projection(0, nullptr);
    CImageLinearWarp linear(0, nullptr);
    // Keystone: the top edge narrows.
    for (CImageWarp *w : {static_cast<CImageWarp *>(&projection), static_cast<CImageWarp *>(&linear)}) {
        ASSERT_TRUE(w->MovePoint(0, 0.2f, 0.1f));
        ASSERT_TRUE(w->MovePoint(1, 0.8f, 0.1f));
    }
    // Corners land on the moved corners.
    EXPECT_NEAR(mapAt(projection, 0, 0).x, 0.2, 1e-6);
    EXPECT_NEAR(mapAt(projection, 0, 256).x, 0.8, 1e-6);
    EXPECT_NEAR(mapAt(projection, 256, 256).y, 1.0, 1e-6);
    // A diagonal of the picture stays a straight line under projection: its
    // midpoint lies on the segment between its ends, which is not where the
    // bilinear map puts it.
    auto offLine = [](const CImageWarp &w) {
        const WarpPoint a = mapAt(w, 0, 0), b = mapAt(w, 256, 256), m = mapAt(w, 64, 64);
        return std::fabs((b.x - a.x) * (m.y - a.y) - (b.y - a.y) * (m.x - a.x));
    };
    EXPECT_LT(offLine(projection), 1e-5);
    EXPECT_GT(offLine(linear), 1e-3);
    // Perspective: the picture's middle row lies above the middle of the
    // output's height only under projection (the narrow end is farther).
    EXPECT_LT(mapAt(projection, 128, 128).y, mapAt(linear, 128, 128).y - 1e-3);
}

TEST(WarpEngines, APointPushedOutsideWidensTheWholePicture)
{
    CImageLinearWarp warp(0, nullptr);
    ASSERT_TRUE(warp.MovePoint(0, -0.25f, 0.0f));
    ASSERT_TRUE(warp.MovePoint(2, -0.25f, 1.5f));
    float r0, r1, r2, r3;
    warp.GetOriRangeRatio(&r0, &r1, &r2, &r3);
    EXPECT_FLOAT_EQ(r0, 0.2f);   // 0.25 of 1.25
    EXPECT_FLOAT_EQ(r1, 0.0f);
    EXPECT_FLOAT_EQ(r2, 0.8f);
    EXPECT_NEAR(r3, 1 / 1.5, 1e-6);
    EXPECT_NEAR(mapAt(warp, 0, 0).x, 0.0, 1e-6);
    EXPECT_NEAR(mapAt(warp, 256, 0).y, 1.0, 1e-6);
    EXPECT_NEAR(mapAt(warp, 0, 256).x, 1.0, 1e-6);
}

TEST(WarpEngines, TheStorageBlockRoundTripsEveryKind)
{
    for (int type = 0; type < 3; ++type) {
        auto warp = makeWarp(type, {});
        ASSERT_TRUE(warp->MovePoint(0, 0.1f, 0.05f));
        ASSERT_TRUE(warp->MovePoint(3, 0.9f, 0.95f));
        const QByteArray block = blockOf(*warp);
        const int points = type == 2 ? 25 : 4;
        EXPECT_EQ(block.size(), 16 + points * 8);
        EXPECT_EQ(block.left(8), QByteArray::fromHex("4f565742000100") + char(type));
        const auto read = makeWarp(type, block);
        EXPECT_FALSE(read->IsForeignBlock());
        EXPECT_EQ(read->Points(), warp->Points());
        EXPECT_EQ(blockOf(*read), block);
        EXPECT_EQ(0, std::memcmp(read->GetWarpMap(), warp->GetWarpMap(), kSide * kSide * 2 * sizeof(float)));
    }
}

TEST(WarpEngines, ABlockItCannotReadIsKeptAsItIsAndWarpsNothing)
{
    CImageProjectionWarp withLinearBlock(0, nullptr);
    const QByteArray linearBlock = blockOf(CImageLinearWarp(0, nullptr));
    QByteArray nanPoint = blockOf(withLinearBlock);
    nanPoint.replace(16, 4, QByteArray::fromHex("7fc00000"));
    QByteArray tooMany = blockOf(CImageComplexWarp(3, 3));
    tooMany.replace(8, 4, QByteArray::fromHex("00000200"));
    for (const QByteArray &block : {QByteArray("abc"), linearBlock, nanPoint, tooMany, blockOf(withLinearBlock).left(20)}) {
        const auto warp = makeWarp(block == tooMany ? 2 : 1, block);
        EXPECT_TRUE(warp->IsForeignBlock()) << block.toHex().constData();
        EXPECT_EQ(blockOf(*warp), block);
        EXPECT_NEAR(mapAt(*warp, 64, 32).x, 32 / 256.0, 1e-6);
        EXPECT_FALSE(warp->MovePoint(0, 0.5f, 0.5f));
    }
}

TEST(WarpEngines, PointEditsUndoAndRedo)
{
    CImageComplexWarp warp(3, 3);
    const QByteArray even = blockOf(warp);
    ASSERT_TRUE(warp.MovePoint(4, 0.6f, 0.4f));   // the middle point
    // The middle of the picture lands where the point went.
    EXPECT_NEAR(mapAt(warp, 128, 128).x, 0.6, 1e-6);
    EXPECT_NEAR(mapAt(warp, 128, 128).y, 0.4, 1e-6);
    const QByteArray moved = blockOf(warp);
    ASSERT_TRUE(warp.MovePoint(0, 0.1f, 0.1f));
    ASSERT_TRUE(warp.Undo());
    EXPECT_EQ(blockOf(warp), moved);
    ASSERT_TRUE(warp.Undo());
    EXPECT_EQ(blockOf(warp), even);
    EXPECT_NEAR(mapAt(warp, 128, 128).x, 0.5, 1e-6);
    EXPECT_FALSE(warp.Undo());
    ASSERT_TRUE(warp.Redo());
    EXPECT_EQ(blockOf(warp), moved);
    // A new edit drops what could be redone.
    ASSERT_TRUE(warp.MovePoint(8, 1.1f, 1.0f));
    EXPECT_FALSE(warp.CanRedo());
    EXPECT_FALSE(warp.Redo());
    // Edits outside the grid or out of reach are refused and not recorded.
    EXPECT_FALSE(warp.MovePoint(9, 0, 0));
    EXPECT_FALSE(warp.MovePoint(-1, 0, 0));
    EXPECT_FALSE(warp.MovePoint(1, NAN, 0));
    EXPECT_FALSE(warp.MovePoint(1, 17.0f, 0));
    ASSERT_TRUE(warp.Undo());
    EXPECT_EQ(blockOf(warp), moved);
}
