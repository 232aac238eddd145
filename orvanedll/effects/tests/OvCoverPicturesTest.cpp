#include "effects/OvCoverShape.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The four bytes of a pixel in memory order (blue, green, red, alpha).
std::array<uchar, 4> bytesAt(const QImage &image, int x, int y)
{
    const uchar *pixel = image.constScanLine(y) + 4 * x;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

const std::array<uchar, 4> clear{0, 0, 0, 0};
const std::array<uchar, 4> opaqueBlack{0, 0, 0, 255};

TEST(CoverMasks, PolygonIsClearInsideAndOpaqueBlackOutside)
{
    const QImage mask = maskFromPolygon(QSize(100, 100), {{10, 90}, {50, 10}, {90, 90}});
    ASSERT_EQ(mask.size(), QSize(100, 100));
    EXPECT_EQ(mask.format(), QImage::Format_ARGB32);
    EXPECT_EQ(mask.bytesPerLine(), 400) << "rows follow each other without gaps";
    const struct { int x, y; bool inside; } points[] = {
        {50, 60, true}, {50, 20, true}, {30, 85, true}, {5, 5, false}, {95, 50, false}, {50, 95, false}, {20, 30, false}};
    for (const auto &p : points)
        EXPECT_EQ(bytesAt(mask, p.x, p.y), p.inside ? clear : opaqueBlack) << p.x << "," << p.y;
}

TEST(CoverMasks, EmptyPolygonIsOpaqueBlackEverywhere)
{
    const QImage mask = maskFromPolygon(QSize(8, 6), {});
    ASSERT_EQ(mask.size(), QSize(8, 6));
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            ASSERT_EQ(bytesAt(mask, x, y), opaqueBlack) << x << "," << y;
}

TEST(CoverMasks, PolygonSizeIsBounded)
{
    EXPECT_TRUE(maskFromPolygon(QSize(), {{1, 1}}).isNull());
    EXPECT_TRUE(maskFromPolygon(QSize(0, 10), {{1, 1}}).isNull());
    EXPECT_EQ(maskFromPolygon(QSize(9000, 1), {}).size(), QSize(CoverShape::largestSide, 1));
}

TEST(CoverMasks, MasksAreValuesOfTheirOwn)
{
    const QImage first = maskFromPolygon(QSize(10, 10), {});
    const QImage second = maskFromPolygon(QSize(10, 10), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(bytesAt(first, 5, 5), opaqueBlack) << "a later mask does not change an earlier one";
    EXPECT_EQ(bytesAt(second, 5, 5), clear);
}

// Masks of one size made one after the other, as a drag makes them, some
// kept and some let go (whose memory a later mask may be drawn into): each
// kept mask still shows its own polygon, and each new one its own.
TEST(CoverMasks, AMaskKeptShowsItsPolygonWhileLaterOnesAreMade)
{
    const QSize size(40, 20);
    // Mask i is clear from x = 4 i to the right edge.
    auto made = [&](int i) {
        return maskFromPolygon(size, {{4.0 * i, 0}, {40, 0}, {40, 20}, {4.0 * i, 20}});
    };
    auto showsItsOwn = [](const QImage &mask, int i) {
        return bytesAt(mask, 4 * i - 2, 10) == opaqueBlack && bytesAt(mask, 4 * i + 1, 10) == clear
            && bytesAt(mask, 39, 10) == clear;
    };
    const struct { int made; bool kept; } steps[] = {{1, true}, {2, false}, {3, false}, {4, true},
                                                     {5, false}, {6, false}, {7, false}, {8, true}};
    QList<std::pair<int, QImage>> kept;
    for (const auto &step : steps) {
        const QImage mask = made(step.made);
        EXPECT_TRUE(showsItsOwn(mask, step.made)) << "mask " << step.made;
        if (step.kept)
            kept.append({step.made, mask});
        for (const auto &[i, earlier] : kept)
            EXPECT_TRUE(showsItsOwn(earlier, i)) << "mask " << i << " after mask " << step.made;
    }
}

TEST(CoverPictures, EveryBuiltInKindHasAMaskOfTheConvention)
{
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13}) {
        const QImage picture = builtInCoverPicture(kind);
        ASSERT_FALSE(picture.isNull()) << kind;
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32) << kind;
        const int cx = picture.width() / 2;
        const int cy = picture.height() / 2;
        if (kind != 0) {
            EXPECT_EQ(bytesAt(picture, cx, cy), clear) << "the shape's middle is inside, kind " << kind;
        }
        if (kind != 13) {
            EXPECT_EQ(bytesAt(picture, 0, 0), opaqueBlack) << "a corner is outside, kind " << kind;
        }
        for (int y = 0; y < picture.height(); y += 7)
            for (int x = 0; x < picture.width(); x += 7) {
                const auto bytes = bytesAt(picture, x, y);
                ASSERT_TRUE(bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0) << "black or clear only, kind " << kind;
            }
    }
    const QImage transparent = builtInCoverPicture(13);
    EXPECT_EQ(bytesAt(transparent, 0, 0), clear);
}

TEST(CoverPictures, BuiltInPicturesShareOnePictureAndUnknownKindsHaveNone)
{
    EXPECT_EQ(builtInCoverPicture(1).constBits(), builtInCoverPicture(1).constBits());
    for (int kind : {10, 11, 12, 14, -1, 1000})
        EXPECT_TRUE(builtInCoverPicture(kind).isNull()) << kind;
}

TEST(CoverPictures, ShapePictureByKind)
{
    CoverShape shape;
    const struct { int kind; bool hasPicture; } kinds[] = {{1, true}, {9, true}, {12, false}, {10, false}};
    for (const auto &k : kinds) {
        shape.kind = k.kind;
        EXPECT_EQ(coverShapePicture(shape).isNull(), !k.hasPicture) << k.kind;
    }
    shape.kind = CoverShape::Polygon;
    shape.size = QSize(40, 20);
    shape.points = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    const QImage polygon = coverShapePicture(shape);
    ASSERT_EQ(polygon.size(), QSize(40, 20));
    EXPECT_EQ(bytesAt(polygon, 10, 10), clear);
    EXPECT_EQ(bytesAt(polygon, 30, 10), opaqueBlack);
}

TEST(CoverPictures, ReverseDoesNotChangeThePicture)
{
    CoverShape shape;
    shape.kind = CoverShape::Heart;
    const QImage plain = coverShapePicture(shape);
    shape.reverse = true;
    EXPECT_EQ(coverShapePicture(shape), plain) << "the core inverts through the \"reverse\" parameter";
}

TEST(CoverPictures, PictureFileWithoutAFileIsTransparent)
{
    CoverShape shape;
    shape.kind = CoverShape::PictureFile;
    for (const QString &path : {QString(), QStringLiteral("/nowhere/mask.png")}) {
        shape.picturePath = path;
        EXPECT_EQ(coverShapePicture(shape), builtInCoverPicture(CoverShape::Transparent)) << qPrintable(path);
    }
}

} // namespace
