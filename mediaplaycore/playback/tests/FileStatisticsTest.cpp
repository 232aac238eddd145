// A media file's side services: the statistics text handed out once per
// rebuild, and live thumbnails drawn and read back on the render thread,
// then copied out on the host's thread.
#include "FileTestSupport.h"

#include "comlite/OvBstr.h"
#include "interfaces/FileInfo.h"

#include <QString>

using namespace FileTest;


TEST_F(PlayingFile, StatisticsAreHandedOutOnceUntilTheRenderThreadRebuildsThem)
{
    HRESULT answer = S_OK;
    takeStatistics(file, &answer);
    EXPECT_EQ(answer, E_FAIL) << "nothing to tell before the file is open";
    open(25);
    ASSERT_TRUE(framesUntil([&] {
        int32_t loaded = 0;
        return file->IsLoaded(&loaded) == S_OK && loaded == 1;
    }));
    QString text = takeStatistics(file, &answer);
    ASSERT_EQ(answer, S_OK) << "built at the first update";
    frame();
    std::thread([&] { text = takeStatistics(file, &answer); }).join();
    ASSERT_EQ(answer, S_OK);
    for (const char* line : {"RenderTimes     = ", "Start/Render    = ", "FileFPS         = ", "AsyncRefCount   = 0\r\n",
                             "PlayProperty    = (", "PlayStatus      = Opened\r\n",
                             "PlayLoop        = (Loop:1_Now:0)\r\n", "TrueDuration    = -1\r\n",
                             "Loaded/Seeked   = ", "MaxEffectTime   = 0(ms)\r\n", "DemuxData       = "})
        EXPECT_TRUE(text.contains(line)) << line << " missing from:\n" << text.toStdString();
    EXPECT_FALSE(text.contains("LoadTimedOut")) << "the file loaded in time";
    EXPECT_TRUE(text.endsWith("\r\n"));
    takeStatistics(file, &answer);
    EXPECT_EQ(answer, E_FAIL) << "taken: the next one waits for the render thread";
    frame();
    takeStatistics(file, &answer);
    EXPECT_EQ(answer, S_OK);
}

TEST_F(PlayingFile, ThumbnailsAreReadBackOnTheRenderThreadAndCopiedOutElsewhere)
{
    constexpr int kThumbWidth = kWidth / 2, kThumbHeight = kHeight / 2;
    open(50);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    ASSERT_EQ(file->Seek(21 * 40 + 20, 0), S_OK);
    ASSERT_TRUE(framesUntil([&] { return state() != PS_SEEKING && numberOnTarget() == 21; }, 5000))
        << "shown " << numberOnTarget() << " in state " << state() << " at " << position();
    std::vector<uint8_t> picture(size_t(kThumbWidth) * kThumbHeight * 4, 0x55);
    EXPECT_EQ(file->GetRealThumbnail(picture.data(), int32_t(picture.size())), 1) << "none queued";
    EXPECT_EQ(picture.front(), 0x55) << "the buffer is left alone";
    EXPECT_FALSE(file->RenderRealThumbnail()) << "thumbnails are off";

    ASSERT_EQ(file->EnableRealThumbnail(1), S_OK);
    ASSERT_EQ(file->SetRealThumbnailSize(kThumbWidth, kThumbHeight), S_OK);
    for (int k = 0; k < 5; ++k)
        file->RenderRealThumbnail();
    EXPECT_EQ(file->QueuedThumbnails(), CFileRender::kMaxQueuedThumbnails);
    EXPECT_EQ(numberOnTarget(), 21) << "the item's own target is untouched";

    std::vector<uint8_t> small(16);
    EXPECT_EQ(file->GetRealThumbnail(small.data(), int32_t(small.size())), 1) << "too small a buffer";
    EXPECT_EQ(file->QueuedThumbnails(), CFileRender::kMaxQueuedThumbnails) << "and the thumbnail stays queued";
    int32_t answer = -1;
    std::thread([&] { answer = file->GetRealThumbnail(picture.data(), int32_t(picture.size())); }).join();
    ASSERT_EQ(answer, 0);
    EXPECT_EQ(numberOnThumbnail(picture, kThumbWidth, kThumbHeight), 21);
    EXPECT_EQ(file->QueuedThumbnails(), CFileRender::kMaxQueuedThumbnails - 1);
}

TEST_F(PlayingFile, MediaInformationAsksTheRenderThreadAndFillsTheCallersRecord)
{
    open(25);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    FILE_INFO info{};
    constexpr HRESULT kWaiting = 0x7FFF;
    std::atomic<HRESULT> answer{kWaiting};
    std::thread host([&] { answer = file->GetFullInfo(&info); });
    const bool answered = framesUntil([&] { return answer.load() != kWaiting; });
    host.join();
    ASSERT_TRUE(answered);
    ASSERT_EQ(answer.load(), S_OK);
    EXPECT_EQ(info.videoCount, 1);
    EXPECT_EQ(info.video[0].width, kWidth);
    EXPECT_NEAR(double(info.duration), 1000.0, 40.0);
    FreeFileInfoTexts(&info);

    int32_t video = -1, audio = -1;
    EXPECT_EQ(file->GetStream(&video, &audio), S_OK) << "the render thread asks its source at once";
}

TEST_F(PlayingFile, TheRenderRateCountsNewFramesPerSecondOfEngineTime)
{
    int32_t measured = -1;
    float nominal = -1.0f;
    EXPECT_EQ(file->UpdateRenderRate(), S_OK);
    ASSERT_EQ(file->GetRenderRate(&measured, &nominal), S_OK);
    EXPECT_EQ(measured, 0) << "nothing open";
    open(50);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    ASSERT_EQ(file->Play(engine), S_OK);
    auto step = [&] {
        waitUntil([&] { return file->VideoQueueReady(); }, 5000);
        engine += 20;
        frame();
    };
    for (int k = 0; k < 5; ++k)
        step();
    SetEngineClock(engine);
    file->UpdateRenderRate();
    for (int k = 0; k < 50; ++k)  // one second of engine time at 25 pictures a second
        step();
    SetEngineClock(engine);
    file->UpdateRenderRate();
    ASSERT_EQ(file->GetRenderRate(&measured, &nominal), S_OK);
    EXPECT_NEAR(measured, 25, 1);
    EXPECT_EQ(nominal, 25.0f);
}
