// A media file timed against the engine clock set by the test: the loaded
// answer for callers on other threads, and completion at the end of a pass.
#include "FileTestSupport.h"

#include <algorithm>

using namespace FileTest;

TEST_F(PlayingFile, IsLoadedFromAnotherThreadIsAnsweredByTheRenderThread)
{
    open(25);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    auto askElsewhere = [&] {
        int32_t loaded = -1;
        HRESULT answer = E_FAIL;
        std::thread([&] { answer = file->IsLoaded(&loaded); }).join();
        EXPECT_EQ(answer, S_OK);
        return loaded;
    };
    EXPECT_EQ(askElsewhere(), 0) << "first asked: the render thread is asked";
    EXPECT_EQ(askElsewhere(), 0) << "still on its way";
    EXPECT_EQ(file->pendingCount(), 1u) << "one refresh, not two";
    frame();
    EXPECT_EQ(askElsewhere(), 1) << "the render thread found it loaded";
    EXPECT_EQ(askElsewhere(), 0) << "an answer is handed out once";
    int32_t here = -1;
    EXPECT_EQ(file->IsLoaded(&here), S_OK);
    EXPECT_EQ(here, 1) << "on the render thread the answer is immediate";
}

TEST_F(PlayingFile, OnePassCompletesAtTheEndOfTheMediaAfterItsLastFrame)
{
    constexpr int kFrames = 25;
    open(kFrames);
    PLAY_PROPERTY once{0, 0, 0, -1, 0, 0, 0, 0, 2, 1, 1.0f};
    setProperty(once);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    host.taken();
    ASSERT_EQ(file->Play(engine), S_OK);
    int shown = -1, highest = -1;
    for (int k = 0; k < 200 && state() != PS_PLAY_COMPLETE; ++k) {
        ASSERT_TRUE(waitUntil([&] { return file->VideoQueueReady() || shown >= kFrames - 3; }));
        engine += 16;
        shown = frame();
        highest = std::max(highest, shown);
    }
    EXPECT_EQ(highest, kFrames - 1) << "every frame was played before the completion";
    ASSERT_EQ(state(), PS_PLAY_COMPLETE);
    const std::vector<int32_t> codes = host.taken();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), PS_PLAY_COMPLETE), 1);
    EXPECT_EQ(codes.front(), PS_PLAYING);
    EXPECT_EQ(file->LoadState(), FILE_LOAD_OPENED) << "a free-running file stays open";
    int64_t duration = -1;
    EXPECT_EQ(file->GetDuration(&duration), S_OK);
    EXPECT_EQ(duration, kFrames * 40);
}
