// What the PowerPoint item reads of the office runner: the capture reply
// with its five fields, frames from the runner's shared memory written by a
// test writer in the runner's layout, the resolution fitted to the slide,
// and the page files of image mode.
#include "media/OvPptCaptureFrames.h"
#include "media/OvPptCaptureMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QSharedMemory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Writes frames as the runner does: header and pixels into one buffer.
void writeFrame(unsigned char *block, qint64 offset, int width, int height, unsigned char fill)
{
    block[offset] = 0;
    const int32_t w = width, h = height;
    std::memcpy(block + offset + 1, &w, 4);
    std::memcpy(block + offset + 5, &h, 4);
    if (width > 0 && height > 0)
        std::memset(block + offset + 9, fill, size_t(width) * height * 4);
}

struct SmallBlock
{
    static constexpr qint64 capacity = 64 * 64 * 4;
    SmallBlock() : bytes(size_t(2 * (9 + capacity)), 0) {}
    OvPptFrameReader::Block block()
    {
        OvPptFrameReader::Block made;
        made.data = bytes.data();
        made.size = qint64(bytes.size());
        made.lock = [this] { ++locks; };
        made.unlock = [this] { ++unlocks; };
        return made;
    }
    qint64 second() const { return 9 + capacity; }
    std::vector<unsigned char> bytes;
    int locks = 0;
    int unlocks = 0;
};

} // namespace

TEST(PptCaptureReply, FiveNumbersOrNothing)
{
    OvPptCaptureReply reply;
    ASSERT_TRUE(OvPptCaptureReply::parse(QStringLiteral("5X1024X768X123X16"), reply));
    EXPECT_EQ(reply.pageCount, 5);
    EXPECT_EQ(QSize(reply.slideWidth, reply.slideHeight), QSize(1024, 768));
    EXPECT_EQ(reply.window, 123);
    EXPECT_TRUE(reply.coreReadsMapping());
    ASSERT_TRUE(OvPptCaptureReply::parse(QStringLiteral("3X1920X1080X9007199254740993X0"), reply));
    EXPECT_EQ(reply.window, Q_INT64_C(9007199254740993));
    EXPECT_FALSE(reply.coreReadsMapping());

    const OvPptCaptureReply before = reply;
    for (const char *bad : {"", "5X1024X768X123", "5X1024X768X123X16X1", "5X1024X768XabcX16", "5X0X768X1X16",
                            "-1X1024X768X1X16", "5X99999X768X1X16", "5x1024x768x1x16", "5X1024X768X1X"}) {
        EXPECT_FALSE(OvPptCaptureReply::parse(QString::fromLatin1(bad), reply)) << bad;
        EXPECT_EQ(reply.pageCount, before.pageCount) << bad;
    }
}

TEST(PptFrameReader, NewFramesAreCopiedConsumedAndAlternate)
{
    SmallBlock memory;
    OvPptFrameReader reader(memory.block(), SmallBlock::capacity);
    int width = 0, height = 0;
    EXPECT_EQ(reader.read(width, height), nullptr);

    writeFrame(memory.bytes.data(), 0, 16, 8, 0xab);
    const unsigned char *first = reader.read(width, height);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QSize(width, height), QSize(16, 8));
    EXPECT_TRUE(reader.reallocated());
    EXPECT_EQ(first[0], 0xab);
    EXPECT_EQ(first[16 * 8 * 4 - 1], 0xab);
    EXPECT_EQ(memory.bytes[0], 1);
    EXPECT_EQ(reader.currentBuffer(), 1);

    // The second buffer holds nothing new: the previous frame, no copy.
    memory.bytes[size_t(memory.second())] = 1;
    EXPECT_EQ(reader.read(width, height), first);
    EXPECT_EQ(reader.copiedFrames(), 1);

    writeFrame(memory.bytes.data(), memory.second(), 16, 8, 0xcd);
    const unsigned char *second = reader.read(width, height);
    EXPECT_EQ(second, first);
    EXPECT_FALSE(reader.reallocated());
    EXPECT_EQ(second[0], 0xcd);
    EXPECT_EQ(reader.currentBuffer(), 0);

    writeFrame(memory.bytes.data(), 0, 32, 32, 0x11);
    reader.read(width, height);
    EXPECT_EQ(QSize(width, height), QSize(32, 32));
    EXPECT_TRUE(reader.reallocated());
    EXPECT_EQ(memory.locks, memory.unlocks);
}

TEST(PptFrameReader, HeadersThatDoNotFitTheirBufferAreRefused)
{
    struct Case
    {
        int width;
        int height;
    } cases[] = {{65, 64}, {64, 65}, {0, 10}, {-4, 10}, {1 << 16, 1 << 16}, {-65536, -65536}};
    for (const Case &c : cases) {
        SmallBlock memory;
        OvPptFrameReader reader(memory.block(), SmallBlock::capacity);
        writeFrame(memory.bytes.data(), 0, 2, 2, 0x55);
        int width = 0, height = 0;
        const unsigned char *good = reader.read(width, height);
        ASSERT_NE(good, nullptr);
        writeFrame(memory.bytes.data(), memory.second(), 0, 0, 0);
        const int32_t w = c.width, h = c.height;
        std::memcpy(memory.bytes.data() + memory.second() + 1, &w, 4);
        std::memcpy(memory.bytes.data() + memory.second() + 5, &h, 4);
        EXPECT_EQ(reader.read(width, height), good) << c.width << "x" << c.height;
        EXPECT_EQ(QSize(width, height), QSize(2, 2));
        EXPECT_EQ(reader.refusedFrames(), 1);
        EXPECT_EQ(memory.bytes[size_t(memory.second())], 1);
    }
    // A block cut short: the second buffer's header lies outside it.
    SmallBlock memory;
    OvPptFrameReader::Block cut = memory.block();
    cut.size = 9 + 4 * 4;
    OvPptFrameReader reader(cut, SmallBlock::capacity);
    writeFrame(memory.bytes.data(), 0, 4, 2, 0x77);
    int width = 0, height = 0;
    EXPECT_EQ(reader.read(width, height), nullptr);
    EXPECT_EQ(reader.refusedFrames(), 1);
    EXPECT_EQ(reader.read(width, height), nullptr);
}

TEST(PptCaptureMemory, ReadsTheRunnersSharedMemoryInItsLayout)
{
    const QString name = QStringLiteral("ov-ppt-test-%1").arg(QCoreApplication::applicationPid());
    QSharedMemory runner;
    runner.setNativeKey(name);
    ASSERT_TRUE(runner.create(int(OvPptCaptureMemory::blockBytes))) << runner.errorString().toStdString();
    auto *block = static_cast<unsigned char *>(runner.data());
    writeFrame(block, 0, 1024, 768, 0x42);
    const qint64 second = 9 + OvPptFrameReader::largestFrameBytes;
    EXPECT_EQ(second, 33177609);
    block[second] = 1;

    OvPptCaptureMemory memory(name);
    ASSERT_TRUE(memory.attach());
    int width = 0, height = 0;
    const unsigned char *frame = memory.reader()->read(width, height);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(QSize(width, height), QSize(1024, 768));
    EXPECT_EQ(frame[1024 * 768 * 4 - 1], 0x42);
    EXPECT_EQ(block[0], 1);
    writeFrame(block, second, 3840, 2160, 0x24);
    frame = memory.reader()->read(width, height);
    EXPECT_EQ(QSize(width, height), QSize(3840, 2160));
    EXPECT_EQ(frame[0], 0x24);

    OvPptCaptureMemory missing(name + QStringLiteral("-none"));
    EXPECT_FALSE(missing.attach());
}

TEST(PptPages, ResolutionFitAndPageCount)
{
    EXPECT_EQ(OvPptPages::fitResolution(QSize(1920, 1080), QSize(1024, 768)), QSize(1440, 1080));
    EXPECT_EQ(OvPptPages::fitResolution(QSize(1920, 1080), QSize(1920, 1080)), QSize(1920, 1080));
    EXPECT_EQ(OvPptPages::fitResolution(QSize(1024, 1024), QSize(1920, 1080)), QSize(1024, 576));
    EXPECT_EQ(OvPptPages::fitResolution(QSize(1920, 1080), QSize()), QSize(1920, 1080));

    QTemporaryDir dir;
    for (const char *name : {"1.JPG", "2.JPG", "3.JPG", "notes.txt", "4.png", "5.jpg"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(OvPptPages::pageCount(QDir(dir.path())), 3);
}
