// The memory-mapped picture: pictures written by another process into two
// slots of a shared block, paced by a semaphore; the hold word, seeks, close,
// and slot headers that must be refused before a pixel is read.
#include "PictureTestSupport.h"

#include "sources/CMapImage.h"
#include "spout/OvMapImageLayout.h"
#include "spout/OvMapImageWriter.h"
#include "spout/OvSharedWords.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Layout = OvMapImageLayout;

namespace {
// Names no other test program uses at the same time.
QString uniqueName(const char* what)
{
    return QStringLiteral("ov-test-%1-%2").arg(getpid()).arg(what);
}

std::vector<uint8_t> filledPicture(uint32_t width, uint32_t height, uint8_t value)
{
    return std::vector<uint8_t>(size_t(width) * 4 * height, value);
}

class MapImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        source = new CMapImage();
        ASSERT_TRUE(source->Reset());
    }
    void TearDown() override
    {
        source->Close();
        source->Release();
    }
    bool open()
    {
        return source->Open(L"mapped", events.toStdWString().c_str(), map.toStdWString().c_str(), 0);
    }
    QString map = uniqueName("map");
    QString events = uniqueName("events");
    CMapImage* source = nullptr;
};
} // namespace

// The writer side when this program runs as a child of a test below.
TEST(ChildProcess, MapImageWriter)
{
    if (PictureTest::childRole() != QStringLiteral("map-writer"))
        GTEST_SKIP() << "runs only as the other process of a mapped-picture test";
    const QStringList args = PictureTest::childArguments();
    const uint32_t width = args.value(2).toUInt(), height = args.value(3).toUInt();
    OvMapImageWriter writer;
    ASSERT_TRUE(writer.create(args.value(0).toStdString(), args.value(1).toStdString(), width, height))
        << writer.lastError();
    PictureTest::childAnswer(QStringLiteral("ready"));
    for (std::string line = PictureTest::childCommand(); !line.empty() && line != "quit";
         line = PictureTest::childCommand()) {
        std::istringstream command(line);
        std::string verb;
        command >> verb;
        if (verb == "write") {
            int value = 0;
            command >> value;
            const std::vector<uint8_t> picture = filledPicture(width, height, uint8_t(value));
            PictureTest::childAnswer(writer.write(picture.data(), width, height, width * 4) ? "ok" : "busy");
        } else if (verb == "release-hold") {
            writer.releaseHold();
            PictureTest::childAnswer("ok");
        } else if (verb == "status") {
            PictureTest::childAnswer(QStringLiteral("%1 %2 %3 %4 %5 %6")
                                         .arg(writer.hold())
                                         .arg(writer.attached())
                                         .arg(writer.taken())
                                         .arg(writer.nextSlot())
                                         .arg(writer.slotFilled(0))
                                         .arg(writer.slotFilled(1)));
        } else {
            PictureTest::childAnswer("unknown");
        }
    }
}

TEST_F(MapImage, TakesBothSlotsInTurnFromAWriterInAnotherProcess)
{
    PictureTest::ChildProcess writer(QStringLiteral("ChildProcess.MapImageWriter"), QStringLiteral("map-writer"),
                                     {map, events, QStringLiteral("640"), QStringLiteral("360")});
    ASSERT_TRUE(writer.started());
    ASSERT_TRUE(open());
    int32_t format = 0, width = 0, height = 0;
    source->GetVideoFormat(&format, &width, &height, nullptr);
    EXPECT_EQ(format, AV_PIX_FMT_BGR0);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 360);
    EXPECT_EQ(writer.ask("status"), "1 1 0 0 0 0") << "the reader holds the pictures back and is attached";
    source->Play();

    // While the hold word is set nothing is taken, although the semaphore was released.
    EXPECT_EQ(writer.ask("write 17"), "ok");
    EXPECT_FALSE(PictureTest::waitFor([&] { return source->GetVideoQueue()->Count() > 0; }, 300));
    EXPECT_EQ(writer.ask("status"), "1 1 0 0 1 0");

    EXPECT_EQ(writer.ask("release-hold"), "ok");
    std::vector<SamplePtr> first = PictureTest::take(source->GetVideoQueue(), 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(writer.ask("write 99"), "ok");
    std::vector<SamplePtr> second = PictureTest::take(source->GetVideoQueue(), 1);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_TRUE(first[0]->frame() && second[0]->frame());
    EXPECT_EQ(first[0]->frame()->data[0][0], 17);
    EXPECT_EQ(second[0]->frame()->data[0][640 * 4 * 359 / 2 + 7], 99);
    EXPECT_EQ(second[0]->frame()->width, 640);
    ASSERT_TRUE(PictureTest::waitFor([&] { return source->SlotsTaken() == 2; }));
    EXPECT_EQ(writer.ask("status"), "0 1 2 0 0 0") << "taken grew by two, the next slot is 0 again";

    source->Close();
    EXPECT_EQ(writer.ask("status"), "0 0 2 0 0 0") << "detached at close";
}

TEST_F(MapImage, AfterASeekPicturesCarryTheSeekTime)
{
    OvMapImageWriter writer;
    ASSERT_TRUE(writer.create(map.toStdString(), events.toStdString(), 64, 32));
    ASSERT_TRUE(open());
    source->Play();
    writer.releaseHold();
    const std::vector<uint8_t> picture = filledPicture(64, 32, 5);
    ASSERT_TRUE(writer.write(picture.data(), 64, 32, 256));
    std::vector<SamplePtr> before = PictureTest::take(source->GetVideoQueue(), 1);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0]->position, 0);
    source->Seek(3000);
    ASSERT_TRUE(PictureTest::waitFor([&] { return !source->IsSeekRequested(); }));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(PictureTest::waitFor([&] { return writer.write(picture.data(), 64, 32, 256); }));
    std::vector<SamplePtr> after = PictureTest::take(source->GetVideoQueue(), 3);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(after[0]->control && after[0]->flush);
    EXPECT_EQ(after[1]->position, 3000);
    EXPECT_EQ(after[2]->position, 3000);
    EXPECT_EQ(source->GetCurrentPosition(), 3000);
}

TEST_F(MapImage, CloseWhileTheWorkerWaitsForAPictureEndsIt)
{
    OvMapImageWriter writer;
    ASSERT_TRUE(writer.create(map.toStdString(), events.toStdString(), 64, 32));
    ASSERT_TRUE(open());
    source->Play();
    writer.releaseHold();
    ASSERT_TRUE(source->IsRunning());
    source->Close();
    EXPECT_EQ(source->GetState(), PS_CLOSED);
    EXPECT_EQ(source->GetVideoQueue()->Count(), 0);
    EXPECT_EQ(writer.attached(), 0u);
}

TEST_F(MapImage, AnEmptyFirstSlotOpensAsFullHd)
{
    OvMapImageWriter writer;
    ASSERT_TRUE(writer.create(map.toStdString(), events.toStdString(), 64, 32));
    OvSharedWords::store32(writer.block(), Layout::kSlotOffsets[0] + Layout::kSlotWidth, 0);
    OvSharedWords::store32(writer.block(), Layout::kSlotOffsets[0] + Layout::kSlotHeight, 0);
    ASSERT_TRUE(open());
    int32_t width = 0, height = 0;
    source->GetVideoFormat(nullptr, &width, &height, nullptr);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
}

TEST_F(MapImage, OpenFailsWithoutTheSemaphoreTheBlockOrItsMarker)
{
    EXPECT_FALSE(open()) << "nothing exists";
    OvMapImageWriter writer;
    ASSERT_TRUE(writer.create(map.toStdString(), events.toStdString(), 64, 32));
    OvSharedWords::store32(writer.block(), Layout::kMarkerOffset, 15);
    EXPECT_FALSE(open()) << "wrong marker";
    OvSharedWords::store32(writer.block(), Layout::kMarkerOffset, Layout::kMarker);
    EXPECT_FALSE(source->Open(L"mapped", L"other-events", map.toStdWString().c_str(), 0)) << "no such semaphore";
    PictureTest::MaxTextureScope limit(32, 32);
    EXPECT_FALSE(open()) << "a first slot larger than the largest texture";
}

TEST_F(MapImage, ABlockOthersMayReadIsRefused)
{
    OvMapImageWriter writer;
    ASSERT_TRUE(writer.create(map.toStdString(), events.toStdString(), 64, 32));
    const std::string name = Layout::blockName(map.toStdString());
    const int descriptor = shm_open(name.c_str(), O_RDWR, 0);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(fchmod(descriptor, 0644), 0);
    close(descriptor);
    EXPECT_FALSE(open());
}

TEST_F(MapImage, SlotHeadersThatWouldReadOutsideTheBlockAreRefusedAndTheSlotGivenBack)
{
    OvMapImageWriter writer;
    ASSERT_TRUE(writer.create(map.toStdString(), events.toStdString(), 64, 32));
    ASSERT_TRUE(open());
    source->Play();
    writer.releaseHold();
    struct Case {
        const char* what;
        size_t field;
        uint32_t value;
    } cases[] = {
        {"rows shorter than four bytes a pixel", Layout::kSlotStride, 64 * 4 - 1},
        {"pixels past the end of the block", Layout::kSlotData, uint32_t(128 + 64 * 4 * 32 * 2 - 100)},
        {"pixels inside the header", Layout::kSlotData, 40},
        {"wider than the largest texture", Layout::kSlotWidth, 9000},
        {"an enormous stride", Layout::kSlotStride, 0x7fffffff},
    };
    const size_t base = Layout::kSlotOffsets[0];
    uint32_t taken = 0;
    for (const Case& c : cases) {
        // Both slots get the bad value, so whichever the reader takes next is the bad one.
        for (size_t slot : Layout::kSlotOffsets) {
            OvSharedWords::store32(writer.block(), slot + Layout::kSlotWidth, 64);
            OvSharedWords::store32(writer.block(), slot + Layout::kSlotHeight, 32);
            OvSharedWords::store32(writer.block(), slot + Layout::kSlotStride, 256);
            OvSharedWords::store32(writer.block(), slot + Layout::kSlotData, uint32_t(128 + (slot == base ? 0 : 8192)));
            OvSharedWords::store32(writer.block(), slot + c.field, c.value);
            OvSharedWords::store32(writer.block(), slot + Layout::kSlotFilled, 1);
        }
        ASSERT_TRUE(writer.signal());
        ASSERT_TRUE(PictureTest::waitFor([&] { return source->SlotsTaken() == taken + 1; })) << c.what;
        ++taken;
        EXPECT_EQ(source->GetVideoQueue()->Count(), 0) << c.what;
        for (size_t slot : Layout::kSlotOffsets)
            OvSharedWords::store32(writer.block(), slot + Layout::kSlotFilled, 0);
    }
    EXPECT_EQ(writer.taken(), taken);
    // Sound headers after all that still come through (the reader's next slot is
    // 1 now, the writer's 0: the second picture lets them meet again).
    const std::vector<uint8_t> picture = filledPicture(64, 32, 3);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(PictureTest::waitFor([&] { return writer.write(picture.data(), 64, 32, 256); }));
    EXPECT_EQ(PictureTest::take(source->GetVideoQueue(), 1).size(), 1u);
}
