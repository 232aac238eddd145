#include "runner/OvBrowserFrames.h"

#include <QUuid>
#include <gtest/gtest.h>

#include <cstring>

namespace browserframestest {

QString freshKey()
{
    return QUuid::createUuid().toString();
}

// Paints the whole picture of `size` in one colour, as a view would.
OvBrowserFrames::Fill paint(const QSize &size, quint32 colour)
{
    return [size, colour](uchar *buffer) {
        BrowserFrameHeader::markWhole(buffer, size);
        auto *pixels = reinterpret_cast<quint32 *>(BrowserFrameHeader::pixels(buffer));
        std::fill(pixels, pixels + size.width() * size.height(), colour);
    };
}

quint32 firstPixel(uchar *buffer)
{
    quint32 value = 0;
    std::memcpy(&value, BrowserFrameHeader::pixels(buffer), 4);
    return value;
}

// The main program taking a buffer.
void take(OvBrowserFrames &frames, int index)
{
    BrowserFrameHeader::setConsumed(frames.buffer(index), true);
}

TEST(OvBrowserFrames, AfterCreationBufferZeroHoldsAWholeFrameAndBufferOneIsFree)
{
    OvBrowserFrames frames(freshKey());
    ASSERT_TRUE(frames.create()) << frames.error().toStdString();
    frames.writeFirst(QSize(1920, 1080), false, paint(QSize(1920, 1080), 0xFF336699));

    QSharedMemory reader(frames.key());
    ASSERT_TRUE(reader.attach(QSharedMemory::ReadOnly));
    EXPECT_GE(reader.size(), 265420856);
    const BrowserFrameHeader first = BrowserFrameHeader::read(frames.buffer(0));
    EXPECT_EQ(0, first.consumed);
    EXPECT_EQ(1, first.whole);
    EXPECT_EQ(0, first.kitView);
    EXPECT_EQ(1920, first.width);
    EXPECT_EQ(1080, first.height);
    EXPECT_EQ(QRect(0, 0, 1920, 1080), first.region);
    EXPECT_EQ(0xFF336699u, firstPixel(frames.buffer(0)));
    EXPECT_EQ(1, BrowserFrameHeader::read(frames.buffer(1)).consumed);
    EXPECT_EQ(0, frames.currentFrameBuffer());
}

TEST(OvBrowserFrames, FramesGoOnlyIntoBuffersTheMainProgramHasTaken)
{
    const QSize size(64, 32);
    OvBrowserFrames frames(freshKey());
    ASSERT_TRUE(frames.create());
    frames.writeFirst(size, false, paint(size, 1));

    EXPECT_TRUE(frames.writeWhole(size, false, paint(size, 2)));
    EXPECT_EQ(2u, firstPixel(frames.buffer(1)));
    // The main program holds both: the frame is dropped, never written over
    // one it may be copying.
    EXPECT_FALSE(frames.writeWhole(size, false, paint(size, 3)));
    EXPECT_EQ(1u, firstPixel(frames.buffer(0)));
    EXPECT_EQ(2u, firstPixel(frames.buffer(1)));
    EXPECT_TRUE(frames.wholeOwed());

    // A region after a dropped frame comes as a whole one.
    take(frames, 0);
    QImage dot(1, 1, QImage::Format_ARGB32);
    dot.fill(0xFF00FF00);
    EXPECT_TRUE(frames.writeRegion(size, true, QPoint(3, 3), dot, paint(size, 4)));
    BrowserFrameHeader header = BrowserFrameHeader::read(frames.buffer(0));
    EXPECT_EQ(1, header.whole);
    EXPECT_EQ(1, header.kitView);
    EXPECT_EQ(4u, firstPixel(frames.buffer(0)));
    EXPECT_FALSE(frames.wholeOwed());

    take(frames, 1);
    EXPECT_TRUE(frames.writeRegion(size, true, QPoint(3, 3), dot, paint(size, 5)));
    header = BrowserFrameHeader::read(frames.buffer(1));
    EXPECT_EQ(0, header.whole);
    EXPECT_EQ(QRect(3, 3, 1, 1), header.region);
    EXPECT_EQ(2u, firstPixel(frames.buffer(1))) << "a region leaves the rest of the picture";
}

TEST(OvBrowserFrames, AFrameAskedForWhileOneIsDrawnIsDroppedNotWrittenOverIt)
{
    const QSize size(8, 8);
    OvBrowserFrames frames(freshKey());
    ASSERT_TRUE(frames.create());
    frames.writeFirst(size, false, paint(size, 1));
    BrowserFrameHeader::setConsumed(frames.buffer(0), true);
    bool nested = true;
    EXPECT_TRUE(frames.writeWhole(size, false, [&](uchar *buffer) {
        // Drawing a page turns the event loop, where the next tick asks again.
        nested = frames.writeWhole(size, false, paint(size, 7));
        paint(size, 2)(buffer);
    }));
    EXPECT_FALSE(nested);
    EXPECT_TRUE(frames.wholeOwed());
    EXPECT_EQ(2u, firstPixel(frames.buffer(1)));
    EXPECT_EQ(1u, firstPixel(frames.buffer(0)));
}

TEST(OvBrowserFrames, RefusesAKeyThatIsNotTheItemsOwnAndASegmentTooSmall)
{
    for (const QString &key : {QString(), QStringLiteral("default")}) {
        OvBrowserFrames frames(key);
        EXPECT_FALSE(frames.create());
        EXPECT_FALSE(frames.error().isEmpty());
        EXPECT_EQ(nullptr, frames.buffer(0));
        // Nothing is written without frame memory.
        frames.writeFirst(QSize(8, 8), false, [](uchar *) { ADD_FAILURE() << "wrote without memory"; });
        EXPECT_FALSE(frames.writeWhole(QSize(8, 8), false, [](uchar *) { ADD_FAILURE() << "wrote"; }));
    }

    const QString key = freshKey();
    QSharedMemory stale(key);
    ASSERT_TRUE(stale.create(4096));
    OvBrowserFrames frames(key);
    EXPECT_FALSE(frames.create());
    EXPECT_NE(-1, frames.error().indexOf(QStringLiteral("4096"))) << frames.error().toStdString();
    EXPECT_FALSE(frames.isReady());
}

} // namespace browserframestest
