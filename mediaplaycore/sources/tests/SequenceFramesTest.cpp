// Picture sequences: which files are frames and in what order, the timing of
// the frames, the markers around seeks and restarts, and where delivery ends.
#include "PictureTestSupport.h"

#include "interfaces/FileInfo.h"
#include "sources/CFileInfo.h"
#include "sources/IImageDecoder.h"
#include "sources/SequenceFrames.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/frame.h>
}

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <sched.h>

namespace {
// Small pictures of one colour each, so a frame's index can be read from its pixels.
bool writeFrame(const QString& path, int index, const char* format = nullptr)
{
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(QColor(index % 256, 7, 9));
    return picture.save(path, format);
}

bool writeFrames(const QString& folder, int count, const QString& pattern = QStringLiteral("%1.png"))
{
    for (int i = 0; i < count; ++i)
        if (!writeFrame(QDir(folder).filePath(pattern.arg(i, 5, 10, QLatin1Char('0'))), i))
            return false;
    return true;
}

class Sequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = new SequenceFrames();
        ASSERT_TRUE(source->Reset());
    }
    void TearDown() override
    {
        source->Close();
        source->Release();
    }
    bool open(uint32_t rate)
    {
        const bool opened = source->Open(dir.path().toStdWString().c_str());
        source->SetFrameRate(rate);
        return opened;
    }
    QTemporaryDir dir;
    SequenceFrames* source = nullptr;
    // Handed to the source as its hook: it outlives the source.
    int hook = 0;
};

std::vector<std::string> names(const std::vector<SequenceFrames::FrameEntry>& frames)
{
    std::vector<std::string> result;
    for (const auto& frame : frames)
        result.push_back(QFileInfo(QString::fromStdString(frame.path)).fileName().toStdString());
    return result;
}
} // namespace

TEST_F(Sequence, OnlyRegularFilesWithALowerCaseKindAreFramesInByteOrder)
{
    for (const char* name : {"a.png", "b.PNG", "c.jpeg", "d.jpg", "frame10.png", "frame2.png", "g.tif", "h.bmp",
                             "notes.txt", "noextension"})
        ASSERT_TRUE(writeFrame(dir.filePath(name), 1, "png"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("e.png")));
    const std::vector<std::string> expected = {"a.png", "d.jpg", "frame10.png", "frame2.png", "g.tif", "h.bmp"};
    EXPECT_EQ(names(SequenceFrames::listFrames(dir.path().toStdString())), expected);
}

TEST_F(Sequence, AFolderWithoutPicturesFailsToOpen)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("sub.png")));
    EXPECT_FALSE(open(30));
    EXPECT_EQ(source->GetState(), PS_OPEN_FAILED);
    EXPECT_FALSE(source->IsOpened());
}

TEST_F(Sequence, DurationAndFrameTimesFollowTheFrameRate)
{
    ASSERT_TRUE(writeFrames(dir.path(), 300));
    ASSERT_TRUE(open(25));
    EXPECT_EQ(source->GetDuration(), 12000);
    int32_t format = 0, width = 0, height = 0;
    ASSERT_TRUE(source->GetVideoFormat(&format, &width, &height, nullptr));
    EXPECT_EQ(format, -1);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 24);
    EXPECT_EQ(source->ChosenDecoder(SequenceFrames::KIND_PNG), IMAGE_DECODER_LIBPNG);
    source->Play();
    EXPECT_EQ(source->GetState(), PS_PLAYING);
    std::vector<SamplePtr> frames = PictureTest::take(source->GetVideoQueue(), 11);
    ASSERT_EQ(frames.size(), 11u);
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_TRUE(frames[i]->frame()) << i;
        EXPECT_EQ(frames[i]->position, int64_t(i) * 40) << i;
        EXPECT_EQ(frames[i]->duration, 40) << i;
        // The frame's own colour tells which picture it was: delivery keeps the order.
        EXPECT_EQ(frames[i]->frame()->data[0][0], uint8_t(i)) << i;
    }
}

TEST_F(Sequence, ThirtyFramesASecondLastThirtyThreeMilliseconds)
{
    ASSERT_TRUE(writeFrames(dir.path(), 4));
    ASSERT_TRUE(open(30));
    EXPECT_EQ(source->GetDuration(), 133);
    source->Play();
    std::vector<SamplePtr> frames = PictureTest::take(source->GetVideoQueue(), 2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1]->position, 33);
    EXPECT_EQ(frames[1]->duration, 33);
}

TEST_F(Sequence, AfterTheLastFrameComeAnEndARestartAndTheFirstFrameAgain)
{
    ASSERT_TRUE(writeFrames(dir.path(), 3));
    ASSERT_TRUE(open(30));
    source->Play();
    std::vector<SamplePtr> taken = PictureTest::take(source->GetVideoQueue(), 6);
    ASSERT_EQ(taken.size(), 6u);
    EXPECT_TRUE(taken[2]->frame());
    EXPECT_TRUE(taken[3]->endOfStream);
    EXPECT_EQ(taken[3]->endCode, 0);
    EXPECT_TRUE(taken[4]->control);
    EXPECT_EQ(taken[4]->controlValue, CONTROL_LOOP);
    EXPECT_FALSE(taken[4]->flush);
    ASSERT_TRUE(taken[5]->frame());
    EXPECT_EQ(taken[5]->position, 0);
    EXPECT_EQ(taken[5]->frame()->data[0][0], 0);
}

TEST_F(Sequence, ASeekContinuesAtItsFrameAfterAFlushMarker)
{
    ASSERT_TRUE(writeFrames(dir.path(), 90));
    ASSERT_TRUE(open(30));
    source->Play();
    ASSERT_EQ(PictureTest::take(source->GetVideoQueue(), 2).size(), 2u);
    source->Seek(2000);
    std::vector<SamplePtr> taken = PictureTest::takeUntil(source->GetVideoQueue(), [](const auto& t) {
        auto marker = std::find_if(t.begin(), t.end(), [](const SamplePtr& s) { return s->control && s->flush; });
        return marker != t.end() && t.end() - marker >= 4;
    });
    auto marker = std::find_if(taken.begin(), taken.end(), [](const SamplePtr& s) { return s->control && s->flush; });
    ASSERT_NE(marker, taken.end());
    // Frames already on their way may precede the marker; none from before the seek follows it.
    ASSERT_TRUE((marker + 1)->get()->frame());
    EXPECT_EQ((marker + 1)->get()->position, 2000);
    EXPECT_EQ((marker + 1)->get()->frame()->data[0][0], 60);
    for (auto it = marker + 1; it != taken.end(); ++it)
        EXPECT_GE(it->get()->position, 2000);
}

TEST_F(Sequence, AFrameThatCannotBeReadEndsDeliveryThereWithEndCodeMinus22)
{
    ASSERT_TRUE(writeFrames(dir.path(), 6));
    struct Case {
        const char* what;
        std::function<void(const QString&)> spoil;
        const char* message;
    } cases[] = {
        {"garbage", [](const QString& path) {
             QFile file(path);
             file.open(QIODevice::WriteOnly | QIODevice::Truncate);
             file.write(QByteArray(512, '\x42'));
         }, "sequence frame: Open"},
        {"truncated", [](const QString& path) {
             QFile file(path);
             file.resize(file.size() - 40);
         }, "decode failed"},
    };
    for (const Case& c : cases) {
        const QString third = dir.filePath("00003.png");
        ASSERT_TRUE(writeFrame(third, 3));
        c.spoil(third);
        PictureTest::DebugLines lines;
        SequenceFrames sequence;
        sequence.Reset();
        ASSERT_TRUE(sequence.Open(dir.path().toStdWString().c_str())) << c.what;
        sequence.Play();
        std::vector<SamplePtr> taken =
            PictureTest::takeUntil(sequence.GetVideoQueue(), [](const auto& t) { return !t.empty() && t.back()->endOfStream; });
        ASSERT_EQ(taken.size(), 4u) << c.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(taken[size_t(i)]->frame()) << c.what << i;
        EXPECT_EQ(taken[3]->endCode, AVERROR(EINVAL)) << c.what;
        EXPECT_TRUE(lines.contains(c.message)) << c.what;
        sequence.Close();
    }
}

TEST_F(Sequence, APaletteFirstPictureMakesTheGeneralDecoderDecodeEveryPng)
{
    ASSERT_TRUE(writeFrames(dir.path(), 3));
    QImage palette(32, 24, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(200, 7, 9)});
    palette.fill(0);
    ASSERT_TRUE(palette.save(dir.filePath("00000.png")));
    ASSERT_TRUE(open(30));
    EXPECT_EQ(source->ChosenDecoder(SequenceFrames::KIND_PNG), IMAGE_DECODER_GENERAL);
    source->Play();
    std::vector<SamplePtr> frames = PictureTest::take(source->GetVideoQueue(), 3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->frame()->format, AV_PIX_FMT_BGR24);
    EXPECT_EQ(frames[0]->frame()->data[0][2], 200) << "red of the palette, as B, G, R";
}

TEST_F(Sequence, MixedKindsEachUseTheirOwnDecoder)
{
    ASSERT_TRUE(writeFrame(dir.filePath("0.png"), 0));
    ASSERT_TRUE(writeFrame(dir.filePath("1.jpg"), 1));
    ASSERT_TRUE(writeFrame(dir.filePath("2.bmp"), 2));
    ASSERT_TRUE(writeFrame(dir.filePath("3.tif"), 3));
    ASSERT_TRUE(open(30));
    EXPECT_EQ(source->ChosenDecoder(SequenceFrames::KIND_PNG), IMAGE_DECODER_LIBPNG);
    EXPECT_EQ(source->ChosenDecoder(SequenceFrames::KIND_JPG), IMAGE_DECODER_TURBOJPEG);
    EXPECT_EQ(source->ChosenDecoder(SequenceFrames::KIND_BMP), IMAGE_DECODER_GENERAL);
    EXPECT_EQ(source->ChosenDecoder(SequenceFrames::KIND_TIF), IMAGE_DECODER_GENERAL);
    source->Play();
    std::vector<SamplePtr> frames = PictureTest::take(source->GetVideoQueue(), 4);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0]->frame()->format, AV_PIX_FMT_RGB24);
    EXPECT_EQ(frames[1]->frame()->format, AV_PIX_FMT_YUV420P);
    EXPECT_EQ(frames[2]->frame()->format, AV_PIX_FMT_BGR24);
    EXPECT_EQ(frames[3]->frame()->format, AV_PIX_FMT_BGR24);
}

TEST_F(Sequence, FileInformationCountsThePicturesInTheDurationField)
{
    ASSERT_TRUE(writeFrames(dir.path(), 120));
    FILE_INFO info;
    std::memset(&info, 0, sizeof info);
    ASSERT_NE(CFileInfo::GetFileInfo(dir.path().toStdWString().c_str(), &info), 0);
    EXPECT_EQ(info.duration, 120);
    EXPECT_EQ(info.videoCount, 1);
    EXPECT_EQ(info.audioCount, 0);
    EXPECT_EQ(info.video[0].width, 32);
    EXPECT_EQ(info.video[0].height, 24);
    EXPECT_EQ(info.video[0].frameRate, 1.0f);
    EXPECT_EQ(info.video[0].streamIndex, 0);
    FreeFileInfoTexts(&info);
    EXPECT_FALSE(source->GetFileInfo(&info)) << "not opened";
}

TEST_F(Sequence, CloseWhilePlayingEndsEveryThreadAndStatisticsNameTheReadQueue)
{
    ASSERT_TRUE(writeFrames(dir.path(), 40));
    ASSERT_TRUE(open(30));
    source->Play();
    ASSERT_TRUE(PictureTest::waitForCount(source->GetVideoQueue(), 3));
    const std::wstring statistics = source->GetStatistics();
    EXPECT_EQ(statistics.rfind(L"ReadQueue       = ", 0), 0u) << QString::fromStdWString(statistics).toStdString();
    EXPECT_NE(statistics.find(L"/" + std::to_wstring(source->WorkerCount())), std::wstring::npos);
    source->Close();
    EXPECT_FALSE(source->IsOpened());
}

// A source decodes on as many workers as the processors it may run on
// (taskset and container limits narrow them), not as the machine has.
TEST_F(Sequence, DecodesOnAsManyWorkersAsTheProcessorsItMayRunOn)
{
    ASSERT_TRUE(writeFrames(dir.path(), 12));
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu)
        if (CPU_ISSET(cpu, &all))
            CPU_SET(cpu, &two);
    // Only this thread is narrowed, and only while the source opens.
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const bool opened = open(30);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    ASSERT_TRUE(opened);
    EXPECT_EQ(source->WorkerCount(), CPU_COUNT(&two));
    source->Play();
    EXPECT_TRUE(PictureTest::waitForCount(source->GetVideoQueue(), 3));
    source->Close();
}

TEST_F(Sequence, ACloneOpensOnTheSameFolderAtTheDefaultRate)
{
    ASSERT_TRUE(writeFrames(dir.path(), 3));
    ASSERT_TRUE(open(25));
    source->SetHook(&hook);
    auto* clone = static_cast<SequenceFrames*>(source->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsOpened());
    EXPECT_EQ(clone->Frames().size(), 3u);
    EXPECT_EQ(clone->FrameRate(), 30u);
    EXPECT_EQ(clone->Hook(), &hook);
    clone->Close();
    clone->Release();
}

TEST_F(Sequence, ARateOfZeroIsTakenAsOneFrameASecond)
{
    ASSERT_TRUE(writeFrames(dir.path(), 3));
    ASSERT_TRUE(open(0));
    EXPECT_EQ(source->FrameRate(), 1u);
    EXPECT_EQ(source->GetDuration(), 3000);
}
