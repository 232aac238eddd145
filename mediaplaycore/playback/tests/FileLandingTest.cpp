// Where a media file lands when the program cuts, moves or seeks it: every
// frame drawn from the first one on is read back from the target and must be
// the frame the program's time asks for. Nothing drawn reads as -1.
#include "FileTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace FileTest;

namespace {

constexpr int64_t kFrameMs = 40;  // the numbered clips run at 25 frames a second
constexpr int64_t kOutputMs = 16;

class FileLanding : public PlayingFile {
protected:
    void SetUp() override
    {
        PlayingFile::SetUp();
        markUndrawn = true;
    }
    // Records the clip without opening it: the update opens it when it is due.
    void name(int frames)
    {
        const QString clip = dir.filePath(QString("numbers%1.mp4").arg(frames));
        ASSERT_TRUE(makeNumberedClip(clip, frames));
        ASSERT_EQ(file->OpenFile(clip.toStdWString().c_str()), S_OK);
    }
    // Output frames at a standing program time until something is drawn; answers
    // everything shown, the first drawn frame last.
    std::vector<int> untilDrawn()
    {
        std::vector<int> shown;
        waitUntil(
            [&] {
                shown.push_back(frame());
                return shown.back() != -1;
            },
            20000);
        return shown;
    }
    // One output frame later on the program's time line. As in a real output
    // loop frames take time, and the decoder gets the time a seek needs at a
    // standing clock (a real engine would show the held frame meanwhile).
    int step()
    {
        if (state() == PS_SEEKING)
            framesUntil([&] { return state() != PS_SEEKING; });
        waitUntil([&] { return file->VideoQueueReady(); }, 5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine += kOutputMs;
        if (itemTime >= 0)
            itemTime += kOutputMs;
        return frame();
    }
    // The clip's frame that an output frame at program time t shows, for a
    // file placed at offset whose media starts at start: the frame that
    // covers most of the output frame's time (the later one of two halves).
    static int due(int64_t t, int64_t offset, int64_t start)
    {
        return int((t - offset + start + kOutputMs / 2) / kFrameMs);
    }
    static bool isDue(int shown, int64_t t, int64_t offset, int64_t start) { return shown == due(t, offset, start); }
    // Output frames from the program time now until (but not) until;
    // answers (program time, number shown) for each.
    std::vector<std::pair<int64_t, int>> playUntil(int64_t until)
    {
        std::vector<std::pair<int64_t, int>> played;
        while (itemTime + kOutputMs < until) {
            const int shown = step();
            played.emplace_back(itemTime, shown);
        }
        return played;
    }
    // Every frame shown while the file stood before playing: nothing, then
    // only the frame expected.
    static ::testing::AssertionResult onlyNothingThen(const std::vector<int>& standing, int expected)
    {
        if (standing.empty() || standing.back() != expected)
            return ::testing::AssertionFailure() << "the first frame drawn is not " << expected << ": "
                                                 << ::testing::PrintToString(standing);
        for (size_t i = 0; i + 1 < standing.size(); ++i)
            if (standing[i] != -1)
                return ::testing::AssertionFailure() << "frame " << standing[i] << " was drawn before " << expected;
        return ::testing::AssertionSuccess();
    }
    static ::testing::AssertionResult eachDue(const std::vector<std::pair<int64_t, int>>& played, int64_t offset,
                                              int64_t start)
    {
        for (const auto& [t, shown] : played)
            if (!isDue(shown, t, offset, start))
                return ::testing::AssertionFailure() << "at " << t << " frame " << shown << " was shown, not "
                                                     << due(t, offset, start) << " in "
                                                     << ::testing::PrintToString(played);
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(FileLanding, ACutOpenShowsTheCutsFirstFrameFirstAndNothingOutsideIt)
{
    name(25);
    // Frames 10 (400 ms) to 19 (ending at 800 ms), from program time 0.
    const PLAY_PROPERTY cut{0, 400, 800, -1, 0, 0, 0, 1, 0, 0, 1.0f};
    itemTime = 0;
    setProperty(cut);
    ASSERT_EQ(file->Play(engine), S_OK);
    EXPECT_TRUE(onlyNothingThen(untilDrawn(), 10));
    const std::vector<std::pair<int64_t, int>> played = playUntil(400);
    EXPECT_TRUE(eachDue(played, 0, 400));
    EXPECT_EQ(played.back().second, 19);
}

TEST_F(FileLanding, MovingAPlayingFilesOffsetLandsOnTheFrameItsNewPlaceAsks)
{
    name(50);
    const PLAY_PROPERTY whole{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1.0f};
    itemTime = 0;
    setProperty(whole);
    ASSERT_EQ(file->Play(engine), S_OK);
    EXPECT_TRUE(onlyNothingThen(untilDrawn(), 0));
    const std::vector<std::pair<int64_t, int>> before = playUntil(660);
    EXPECT_TRUE(eachDue(before, 0, 0));
    ASSERT_EQ(before.back().second, 16);
    host.taken();
    PLAY_PROPERTY moved = whole;
    moved.offsettime = 400;
    setProperty(moved);
    // The output frame that brings the change still shows the picture held
    // while the file seeks, the next at worst the frame the seek landed on;
    // from then on each is the frame its new place asks.
    const int held = step();
    EXPECT_TRUE(held == 16 || isDue(held, itemTime, 400, 0)) << held;
    const int64_t soughtAt = itemTime - 400;
    const int landed = step();
    EXPECT_TRUE(landed == int(soughtAt / kFrameMs) || isDue(landed, itemTime, 400, 0)) << landed;
    const std::vector<std::pair<int64_t, int>> after = playUntil(itemTime + 400);
    EXPECT_TRUE(eachDue(after, 400, 0));
    const std::vector<int32_t> codes = host.taken();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), PS_SEEKING), 1) << "one seek, not one per frame";
}

TEST_F(FileLanding, AnItemAtSpeedZeroKeepsItsPropertyAndIsNotSoughtEveryFrame)
{
    name(50);
    const PLAY_PROPERTY still{0, 200, 1200, -1, 0, 0, 0, 1, 0, 0, 0.0f};  // a speed the file plays at 1
    itemTime = 0;
    setProperty(still);
    ASSERT_EQ(file->Play(engine), S_OK);
    EXPECT_TRUE(onlyNothingThen(untilDrawn(), 5));
    host.taken();
    const std::vector<std::pair<int64_t, int>> played = playUntil(400);
    EXPECT_TRUE(eachDue(played, 0, 200));
    const std::vector<int32_t> codes = host.taken();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), PS_SEEKING), 0) << ::testing::PrintToString(codes);
}

TEST_F(FileLanding, ASeekIntoAClosedFilesWindowShowsTheFrameSoughtFirst)
{
    name(25);
    const PLAY_PROPERTY later{10000, 0, 0, 1000, 0, 0, 0, 0, 1, 0, 1.0f};
    itemTime = 4000;
    setProperty(later);
    for (int k = 0; k < 5; ++k)
        frame();
    ASSERT_FALSE(file->HasSource()) << "well before its window the file stays closed";
    itemTime = 10600;
    ASSERT_EQ(file->Seek(10600, engine), S_OK);
    ASSERT_EQ(file->Play(engine), S_OK);
    EXPECT_TRUE(onlyNothingThen(untilDrawn(), 15));
    const std::vector<std::pair<int64_t, int>> played = playUntil(10960);
    EXPECT_TRUE(eachDue(played, 10000, 0));
}

TEST_F(FileLanding, AHostSeekIntoAClosedFreeRunningFileOpensItThere)
{
    name(25);
    const PLAY_PROPERTY later{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1.0f};
    setProperty(later);
    frame();
    ASSERT_EQ(file->Open(1), S_OK);
    ASSERT_TRUE(framesUntil([&] { return file->LoadState() == FILE_LOAD_OPENED; }));
    ASSERT_EQ(file->Close(), S_OK);
    ASSERT_TRUE(framesUntil([&] { return file->LoadState() == FILE_LOAD_CLOSED; }));
    host.taken();
    std::thread([&] { EXPECT_EQ(file->Seek(600, 0), S_OK); }).join();
    EXPECT_TRUE(onlyNothingThen(untilDrawn(), 15));
    EXPECT_EQ(file->LoadState(), FILE_LOAD_OPENED);
}

// The network clock moved the engine clock at once by a jump the engine hands
// to every file: a free-running file plays on from where it was, a paused one
// stays where it is.
TEST_F(FileLanding, AClockJumpHandedToTheFileKeepsItWhereItWas)
{
    name(50);
    const PLAY_PROPERTY free{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1.0f};
    setProperty(free);
    ASSERT_EQ(file->Play(engine), S_OK);
    EXPECT_TRUE(onlyNothingThen(untilDrawn(), 0));
    for (int k = 0; k < 12; ++k)
        step();
    const int64_t before = position();
    const int shownBefore = numberOnTarget();
    for (const int64_t jump : {int64_t(5000), int64_t(-3000)}) {
        SCOPED_TRACE(jump);
        engine += jump;
        ASSERT_EQ(file->FixBakClock(jump), S_OK);
        const int shown = step();
        EXPECT_TRUE(shown == shownBefore || shown == shownBefore + 1) << shownBefore << " then " << shown;
    }
    EXPECT_LE(std::llabs(position() - (before + 2 * kOutputMs)), kFrameMs) << before << " then " << position();

    ASSERT_EQ(file->Pause(engine), S_OK);
    step();
    const int64_t paused = position();
    engine += 7000;
    ASSERT_EQ(file->FixBakClock(7000), S_OK);
    step();
    ASSERT_EQ(file->Play(engine), S_OK);
    step();
    EXPECT_LE(std::llabs(position() - paused), kFrameMs) << "a paused file resumes where it stood";
}

// A time-line program draws its files at its own time: a clip placed at 1 s
// is opened ahead of it, but shows nothing until its start, then plays from
// its first frame.
TEST_F(FileLanding, AClipOnATimeLineShowsNothingBeforeItsStartThenPlaysFromItsFirstFrame)
{
    name(50);
    const PLAY_PROPERTY placed{1000, 0, 0, 2000, 1, 0, 0, 0, 0, 0, 1.0f};
    drawsAtItemTime = true;
    itemTime = 0;
    setProperty(placed);
    ASSERT_EQ(file->Play(engine), S_OK);
    const std::vector<std::pair<int64_t, int>> waiting = playUntil(1000);
    for (const auto& [t, shown] : waiting)
        ASSERT_EQ(shown, -1) << "frame " << shown << " shown at " << t << ", before the clip's start";
    const std::vector<std::pair<int64_t, int>> played = playUntil(1600);
    ASSERT_FALSE(played.empty());
    EXPECT_NEAR(played.front().second, 0, 1) << "the start shows the first frame";
    EXPECT_TRUE(eachDue({played.begin() + 2, played.end()}, 1000, 0));
}
