#include "runner/BrowserFrameHeader.h"

#include <gtest/gtest.h>

#include <vector>

namespace frameheadertest {

// A small picture in a buffer of the real layout's header and pixel form.
struct SmallBuffer
{
    explicit SmallBuffer(QSize size) : bytes(size_t(BrowserFrameHeader::headerBytes + size.width() * size.height() * 4), 0)
    {
        BrowserFrameHeader::markWhole(data(), size);
        BrowserFrameHeader::setConsumed(data(), true);
    }
    uchar *data() { return bytes.data(); }
    quint32 pixel(int x, int y)
    {
        const int width = BrowserFrameHeader::read(data()).width;
        const uchar *p = BrowserFrameHeader::pixels(data()) + (y * width + x) * 4;
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
    std::vector<uchar> bytes;
};

QImage solid(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(BrowserFrameHeader, WholeFrameHeaderSitsAtTheAgreedOffsets)
{
    std::vector<uchar> bytes(BrowserFrameHeader::headerBytes, 0xEE);
    BrowserFrameHeader::markWhole(bytes.data(), QSize(1920, 1080));
    const uchar expected[] = {0, 1, 0xEE, 0xEE, 0x80, 0x07, 0, 0, 0x38, 0x04, 0, 0, 0, 0, 0, 0,
                              0, 0, 0, 0, 0x80, 0x07, 0, 0, 0x38, 0x04, 0, 0};
    EXPECT_EQ(std::vector<uchar>(expected, expected + 28), bytes);
    EXPECT_EQ(265420856, BrowserFrameHeader::segmentBytes);
    EXPECT_EQ(132710428, BrowserFrameHeader::bufferBytes);
}

struct RegionCase
{
    const char *name;
    QPoint point;
    QSize image;
    QRect expectedRegion;    // empty: nothing written
    QPoint inside;           // a pixel the region covers
    QPoint outside;          // a pixel it must leave
};

TEST(BrowserFrameHeader, RegionsAreClippedToThePicture)
{
    const RegionCase cases[] = {
        {"inside", QPoint(2, 3), QSize(4, 2), QRect(2, 3, 4, 2), QPoint(5, 4), QPoint(6, 4)},
        {"cut at the right edge", QPoint(14, 0), QSize(5, 1), QRect(14, 0, 2, 1), QPoint(15, 0), QPoint(0, 1)},
        {"cut at the bottom edge", QPoint(0, 7), QSize(1, 5), QRect(0, 7, 1, 1), QPoint(0, 7), QPoint(1, 7)},
        {"origin left of and above the picture", QPoint(-3, -2), QSize(5, 4), QRect(0, 0, 2, 2), QPoint(1, 1),
         QPoint(2, 0)},
        {"starting at the right edge", QPoint(16, 0), QSize(3, 3), QRect(), QPoint(), QPoint(15, 0)},
        {"far outside", QPoint(-100, 50), QSize(3, 3), QRect(), QPoint(), QPoint(0, 7)},
        {"empty image", QPoint(1, 1), QSize(0, 0), QRect(), QPoint(), QPoint(1, 1)},
    };
    for (const RegionCase &c : cases) {
        SCOPED_TRACE(c.name);
        SmallBuffer buffer(QSize(16, 8));
        BrowserFrameHeader::writeRegion(buffer.data(), c.point, solid(c.image, 0xFF336699));
        const BrowserFrameHeader header = BrowserFrameHeader::read(buffer.data());
        if (c.expectedRegion.isEmpty()) {
            EXPECT_EQ(1, header.consumed) << "nothing new may be announced";
        } else {
            EXPECT_EQ(0, header.consumed);
            EXPECT_EQ(0, header.whole);
            EXPECT_EQ(c.expectedRegion, header.region);
            EXPECT_EQ(0xFF336699u, buffer.pixel(c.inside.x(), c.inside.y()));
        }
        EXPECT_EQ(0u, buffer.pixel(c.outside.x(), c.outside.y()));
    }
}

TEST(BrowserFrameHeader, RegionsNotYetTakenMergeIntoTheirBoundingRectangle)
{
    SmallBuffer buffer(QSize(16, 8));
    BrowserFrameHeader::writeRegion(buffer.data(), QPoint(1, 1), solid(QSize(2, 2), 0xFF0000FF));
    BrowserFrameHeader::writeRegion(buffer.data(), QPoint(10, 5), solid(QSize(3, 2), 0xFF00FF00));
    BrowserFrameHeader header = BrowserFrameHeader::read(buffer.data());
    EXPECT_EQ(QRect(QPoint(1, 1), QPoint(12, 6)), header.region);
    EXPECT_EQ(0, header.whole);
    EXPECT_EQ(0xFF0000FFu, buffer.pixel(2, 2));
    EXPECT_EQ(0xFF00FF00u, buffer.pixel(12, 6));

    // A whole frame waiting keeps "whole" when a region joins it.
    BrowserFrameHeader::markWhole(buffer.data(), QSize(16, 8));
    BrowserFrameHeader::writeRegion(buffer.data(), QPoint(4, 4), solid(QSize(1, 1), 0xFFFFFFFF));
    header = BrowserFrameHeader::read(buffer.data());
    EXPECT_EQ(1, header.whole);
    EXPECT_EQ(QRect(0, 0, 16, 8), header.region);

    // Once taken, the next region replaces the old one.
    BrowserFrameHeader::setConsumed(buffer.data(), true);
    BrowserFrameHeader::writeRegion(buffer.data(), QPoint(5, 6), solid(QSize(2, 1), 0xFFFFFFFF));
    header = BrowserFrameHeader::read(buffer.data());
    EXPECT_EQ(QRect(5, 6, 2, 1), header.region);
    EXPECT_EQ(0, header.whole);
}

TEST(BrowserFrameHeader, PageSizesAreHeldToWhatABufferHolds)
{
    const std::pair<QSize, QSize> cases[] = {
        {QSize(1920, 1080), QSize(1920, 1080)}, {QSize(7680, 4320), QSize(7680, 4320)},
        {QSize(7681, 4320), QSize(7680, 4320)}, {QSize(100000, 100000), QSize(7680, 4320)},
        {QSize(0, 0), QSize(1, 1)},             {QSize(-5, 200), QSize(1, 200)},
        {QSize(), QSize(1, 1)},
    };
    for (const auto &[given, expected] : cases)
        EXPECT_EQ(expected, clampedPageSize(given)) << given.width() << "x" << given.height();
}

} // namespace frameheadertest
