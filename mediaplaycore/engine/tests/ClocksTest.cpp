// Media clocks, the frame grid and the base-time correction of the frame clock.
#include "engine/CClock.h"
#include "engine/OvEngineClock.h"
#include "engine/OvFrameClockCorrector.h"
#include "engine/OvFrameGrid.h"
#include "engine/OvLoopTiming.h"
#include "engine/OvProcessClock.h"
#include "engine/PTPClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

TEST(MediaClock, RateLimitPauseRules)
{
    SetEngineClock(1000);
    CClock clock;
    clock.SetRate(2.0f);
    clock.Start(1000);
    SetEngineClock(1100);
    EXPECT_EQ(clock.GetTime(), 200);
    EXPECT_EQ(clock.GetTime(true), 0) << "frozen reads the anchor position";

    CClock limited;
    limited.SetLimit(5000);
    limited.Start(1000);
    SetEngineClock(7000);
    EXPECT_EQ(limited.GetTime(), 5000);

    CClock negative;
    negative.SetPosition(-300);
    EXPECT_EQ(negative.GetTime(), 0);

    CClock paused;
    SetEngineClock(2000);
    paused.Start(2000);
    SetEngineClock(2500);
    paused.Pause(2500);
    paused.SetRate(3.0f);
    EXPECT_FALSE(paused.IsRunning());
    SetEngineClock(4000);
    EXPECT_EQ(paused.GetTime(), 500);
    paused.Start(4000);
    SetEngineClock(4100);
    EXPECT_EQ(paused.GetTime(), 800);
    EXPECT_EQ(paused.TimeOfPosition(800), 4100);
}

// The audio thread reads a media clock the render thread moves: at twice
// the speed, a seek anchored at 9000 reads 2000 and one anchored at 9500
// reads 1000; the anchor time of one with the offset of the other would
// read 1500.
TEST(MediaClock, AReaderOnAnotherThreadSeesEveryChangeWholeOrNotAtAll)
{
    SetEngineClock(10000);
    CClock clock;
    clock.SetRate(2.0f);
    clock.Start(9000);
    clock.Seek(0, 9000);
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::set<int64_t> seen;
    std::thread reader([&] {
        while (!done.load() || reads.load() < 1000) {
            seen.insert(clock.GetTime());
            ++reads;
        }
    });
    for (int i = 0; i < 200000 || reads.load() < 1000; ++i)
        clock.Seek(0, i % 2 ? 9500 : 9000);
    done = true;
    reader.join();
    for (int64_t v : seen)
        EXPECT_TRUE(v == 1000 || v == 2000) << v;
}

TEST(FrameGrid, SnapsToTheNearestPointOfTheGrid)
{
    const struct {
        int64_t base;
        int64_t clock;
        float rate;
        int64_t snapped;
        bool match;
    } table[] = {
        {0, 1003, 30.0f, 1000, true},   // within the 6 ms tolerance
        {0, 1017, 30.0f, 1033, false},  // nearer grid point ahead
        {0, 1008, 60.0f, 1016, false},  // halfway: forward
        {0, 1017, 60.0f, 1016, true},
        {5, 2022, 60.0f, 2021, true},   // grid anchored at 5 ms
        {0, 1030, 60.0f, 1033, true},
        {0, 1010, 59.0f, 1017, false},  // 59 fps grid: 0, 17, 34, ...
        {0, 1170, 59.0f, 1169, true},   // frame 10 lies at 169.49 ms: 169, not 170
        {0, 1166, 59.0f, 1169, true},
        {0, 1999, 59.0f, 2000, true},   // frame 59 closes the second
    };
    for (const auto& row : table) {
        int64_t out = 0;
        EXPECT_EQ(SnapToFrameGrid(row.base, row.clock, &out, row.rate), row.match) << row.clock << "@" << row.rate;
        EXPECT_EQ(out, row.snapped) << row.clock << "@" << row.rate;
    }
    EXPECT_TRUE(SnapToFrameGrid(0, 1000, nullptr, 60.0f));
}

namespace {
struct CorrectorEvents {
    std::vector<int32_t> codes;
    std::vector<int64_t> values;
    OvFrameClockCorrector corrector;

    CorrectorEvents()
    {
        corrector.SetEventSink([this](int32_t code, int64_t value, int64_t) {
            codes.push_back(code);
            values.push_back(value);
        });
    }
    int count(int32_t code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
    int64_t update(int64_t frameEnd, int32_t role, bool late = false)
    {
        OvFrameClockCorrector::Input input;
        input.frameEnd = frameEnd;
        input.outputFrameRate = 60.0f;
        input.syncRole = role;
        input.hostCallbackSet = true;
        input.lateCountdownRunning = late;
        return corrector.Update(input);
    }
};
} // namespace

TEST(FrameClockCorrection, MasterFindsItsBaseTimeAfterTenMatches)
{
    CorrectorEvents e;
    int64_t end = 1000;
    for (int i = 0; i < 11; ++i) {
        e.update(end, 0);
        end += (i % 3 == 2) ? 16 : 17;  // 1000, 1017, 1034, 1050, ... on the 60 Hz grid
    }
    EXPECT_EQ(e.corrector.BaseTime(), 1000);
    EXPECT_EQ(e.count(17), 1);
    for (int i = 0; i < 20; ++i, end += 17)
        e.update(end, 0);
    EXPECT_EQ(e.count(17), 1) << "posted once";
}

TEST(FrameClockCorrection, FrameClockIsPulledOntoTheBaseGrid)
{
    CorrectorEvents e;
    e.corrector.SetBaseTime(1000);
    EXPECT_EQ(e.update(5018, 0), 5016);
    EXPECT_EQ(e.corrector.ErrorCount(), 0);
    // Without a sync role no correction applies.
    EXPECT_EQ(e.update(5019, -1), 5019);
}

TEST(FrameClockCorrection, BackupReportsAfterMoreThanTenMissesAndCountsAgain)
{
    CorrectorEvents e;
    e.corrector.SetBaseTime(1000);
    int64_t end = 2008;  // halfway between grid points: a miss every frame
    for (int i = 0; i < 11; ++i, end += 1000)
        e.update(end, 1);
    EXPECT_EQ(e.count(18), 1);
    EXPECT_EQ(e.corrector.ErrorCount(), 0);
    EXPECT_EQ(e.corrector.BaseTime(), 1000) << "a backup keeps its base time";
    // Misses while the late countdown runs are not counted.
    for (int i = 0; i < 20; ++i, end += 1000)
        e.update(end, 1, true);
    EXPECT_EQ(e.count(18), 1);
}

TEST(FrameClockCorrection, MasterDropsItsBaseTimeAfterFiveMisses)
{
    CorrectorEvents e;
    e.corrector.SetBaseTime(1000);
    int64_t end = 2008;
    for (int i = 0; i < 5; ++i, end += 1000)
        e.update(end, 0);
    EXPECT_EQ(e.corrector.BaseTime(), 0);
    EXPECT_EQ(e.corrector.BackupBaseTime(), 1000);
}

TEST(FrameClockCorrection, SecondTickOncePerSecond)
{
    CorrectorEvents e;
    for (int64_t end = 10000; end < 13000; end += 17)
        e.update(end, -1);
    EXPECT_EQ(e.count(16), 3);  // the first frame, then 11000 and 12000 crossings
}

TEST(ProcessClock, HardClockHandsBackToTheNetworkClock)
{
    CreateProcessClocks();
    SetProcessClockSource(0);
    EXPECT_EQ(ReadProcessClock(nullptr), -1);
    EXPECT_EQ(GetProcessClockSource(), 1);
    EXPECT_GT(ReadProcessClock(nullptr), 1600000000000LL);
    EXPECT_FALSE(IsProcessClockSynced());
    DestroyProcessClocks();
}

TEST(OvSystemLoopTiming, ANudgeEndsOneSleepEarlyAndAStopEndsEverySleep)
{
    OvSystemLoopTiming timing;
    const int64_t aMinuteAhead = timing.PacingClock() + int64_t(60) * 1000 * 1000 * 1000;
    // A nudge given before the sleep still ends it: the loop may be busy
    // when a caller blocks.
    timing.Nudge();
    EXPECT_TRUE(timing.SleepUntilOrNudged(aMinuteAhead));
    EXPECT_FALSE(timing.SleepUntilOrNudged(timing.PacingClock() + 1000000)) << "one nudge ends one sleep";
    std::thread nudger([&] { timing.Nudge(); });
    EXPECT_TRUE(timing.SleepUntilOrNudged(aMinuteAhead));
    nudger.join();
    timing.Wake();
    timing.Nudge();
    EXPECT_FALSE(timing.SleepUntilOrNudged(aMinuteAhead)) << "a stopping loop runs no more calls in its sleeps";
}
