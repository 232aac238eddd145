// A media file timed against the engine clock set by the test: the loaded
// answer for callers on other threads, and completion at the end of a pass.
#include "FileTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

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
        // As in a real output loop, frames take time: the reader must get to
        // the end of the media before the completion can be seen.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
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

namespace {

class FileLoops : public PlayingFile {
protected:
    // Plays output frames 16 ms apart (the decoder and seeks may catch up
    // between them) until done holds or the frame budget is spent; answers the
    // numbers shown.
    std::vector<int> playFrames(int budget, const std::function<bool()>& done, bool itemDriven = false)
    {
        std::vector<int> shown;
        for (int k = 0; k < budget && !done(); ++k) {
            // A loop's seek and the decoder get the time they need at a standing clock.
            if (state() == PS_SEEKING)
                framesUntil([&] { return state() != PS_SEEKING; });
            // Near the end of the clip nothing more is queued until time moves on.
            waitUntil([&] { return file->VideoQueueReady() || (!shown.empty() && shown.back() >= lastFrames); }, 5000);
            // Output frames take real time too: the reader gets to the end and
            // loops however fast a frame is drawn.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine += 16;
            if (itemDriven)
                itemTime += 16;
            shown.push_back(frame());
        }
        return shown;
    }
    int lastFrames = 1 << 20;  // from this number on, playFrames does not wait for the decoder
    static int wraps(const std::vector<int>& shown)
    {
        int n = 0;
        for (size_t i = 1; i < shown.size(); ++i)
            n += shown[i] < shown[i - 1] ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(FileLoops, ThreePassesPlayTheMediaThreeTimesThenComplete)
{
    constexpr int kFrames = 25;
    open(kFrames);
    lastFrames = kFrames - 3;
    PLAY_PROPERTY thrice{0, 0, 0, -1, 0, 0, 0, 0, 2, 3, 1.0f};
    setProperty(thrice);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    host.taken();
    ASSERT_EQ(file->Play(engine), S_OK);
    const std::vector<int> shown = playFrames(1000, [&] { return state() == PS_PLAY_COMPLETE; });
    ASSERT_EQ(state(), PS_PLAY_COMPLETE) << ::testing::PrintToString(shown);
    EXPECT_EQ(wraps(shown), 2) << ::testing::PrintToString(shown);
    EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), kFrames - 1);
    const std::vector<int32_t> codes = host.taken();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), PS_LOOPED), 2);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), PS_PLAY_COMPLETE), 1);
    EXPECT_EQ(file->LoopIndex(), 3) << "a completed play counts all its passes";
}

TEST_F(FileLoops, ATimeCutLoopsOnItsPartOfTheMediaOnTheProgramTimeLine)
{
    open(25);
    // Frames 5 (200 ms) to 14 (ending at 600 ms), for ever, driven by the program's time.
    PLAY_PROPERTY cut{0, 200, 600, -1, 0, 0, 0, 1, 0, 0, 1.0f};
    itemTime = 0;
    setProperty(cut);
    // The cut moves the opened file: it plays once that seek has landed.
    // (Playing while it is still under way can show the frame the file was
    // opened on: the seek then lands a frame later.)
    bool seeked = false;
    ASSERT_TRUE(framesUntil([&] {
        for (int32_t code : host.taken())
            seeked = seeked || code == PS_SEEK_COMPLETE;
        return seeked && file->VideoQueueReady();
    }));
    ASSERT_EQ(file->Play(engine), S_OK);
    const std::vector<int> shown = playFrames(1000, [&] { return itemTime >= 1500; }, true);
    ASSERT_GE(itemTime, 1500);
    // Every frame shown, from the first on, lies in the cut.
    EXPECT_GE(*std::min_element(shown.begin(), shown.end()), 5) << ::testing::PrintToString(shown);
    EXPECT_LE(*std::max_element(shown.begin(), shown.end()), 14) << ::testing::PrintToString(shown);
    EXPECT_GE(wraps(shown), 2) << "1500 ms hold three passes of 400 ms: " << ::testing::PrintToString(shown);
    EXPECT_GE(file->LoopIndex(), 3);
}

// Play straight after a cut moved a freshly opened file, before the cut's
// seek has landed: while the seek is under way the file keeps the frame it
// was opened on and says it is seeking; from the first frame it plays, every
// frame lies in the cut. Repeated on fresh opens, so that a seek landing late
// on a busy machine is met.
TEST_F(FileLoops, PlayRightAfterATimeCutShowsOnlyTheCutFromItsFirstFrame)
{
    const PLAY_PROPERTY whole{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1.0f};
    const PLAY_PROPERTY cut{0, 400, 800, -1, 0, 0, 0, 1, 0, 0, 1.0f};  // frames 10 to 19
    int heldFrames = 0;
    for (int round = 0; round < 12; ++round) {
        itemTime = 0;
        setProperty(whole);
        if (round > 0) {
            ASSERT_EQ(file->Close(), S_OK);
            ASSERT_TRUE(framesUntil([&] { return file->LoadState() == FILE_LOAD_CLOSED; }));
        }
        open(25);
        ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady() && numberOnTarget() == 0; }))
            << "round " << round << ": the file shows the frame it opened on";
        setProperty(cut);
        frame();  // takes the cut up: the file starts seeking
        ASSERT_EQ(file->Play(engine), S_OK);
        std::vector<int> shown;
        bool running = false;
        for (int k = 0; k < 5000 && shown.size() < 12; ++k) {
            running = running || state() == PS_PLAYING;
            if (running) {
                waitUntil([&] { return file->VideoQueueReady(); }, 5000);
                engine += 16;
                itemTime += 16;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            const int number = frame();
            if (shown.empty() && number == 0) {
                // The seek has not landed: the frame of before stays, and the
                // file says it is still seeking.
                ASSERT_EQ(state(), PS_SEEKING) << "round " << round;
                ++heldFrames;
                continue;
            }
            shown.push_back(number);
        }
        ASSERT_EQ(shown.size(), 12u) << "round " << round;
        EXPECT_EQ(shown.front(), 10) << "round " << round << ": " << ::testing::PrintToString(shown);
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i] == shown[i - 1] || shown[i] == shown[i - 1] + 1)
                << "round " << round << ": " << ::testing::PrintToString(shown);
        EXPECT_LE(*std::max_element(shown.begin(), shown.end()), 19) << ::testing::PrintToString(shown);
        EXPECT_GE(shown.back(), 12) << "the file runs: " << ::testing::PrintToString(shown);
    }
    // Not asserted, as it depends on the machine's speed: how often the
    // frame of before was met while a seek was under way.
    std::printf("output frames that kept the frame of before while a seek was under way: %d\n", heldFrames);
}

TEST_F(FileLoops, RangePlayCompletesWithoutClosingTheFile)
{
    open(25);
    PLAY_PROPERTY window{0, 0, 0, 400, 0, 0, 0, 0, 1, 0, 1.0f};
    itemTime = 0;
    setProperty(window);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    ASSERT_EQ(file->BeginRangePlay(1, 400), S_OK);
    ASSERT_EQ(file->Play(engine), S_OK);
    playFrames(200, [&] { return state() == PS_PLAY_COMPLETE; }, true);
    ASSERT_EQ(state(), PS_PLAY_COMPLETE);
    EXPECT_EQ(file->LoadState(), FILE_LOAD_OPENED) << "range play keeps the file open for its next turn";
    EXPECT_EQ(file->EndRangePlay(), S_OK);
}

TEST_F(FileLoops, DoubleSpeedShowsTwiceTheMediaTime)
{
    open(50);
    PLAY_PROPERTY fast{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 2.0f};
    setProperty(fast);
    ASSERT_TRUE(framesUntil([&] { return file->VideoQueueReady(); }));
    ASSERT_EQ(file->Play(engine), S_OK);
    const int64_t start = engine;
    const std::vector<int> shown = playFrames(1000, [&] { return engine - start >= 400; });
    // 400 ms of engine time at double speed is 800 ms of media: frame 20.
    EXPECT_GE(shown.back(), 18) << ::testing::PrintToString(shown);
    EXPECT_LE(shown.back(), 21) << ::testing::PrintToString(shown);
}
