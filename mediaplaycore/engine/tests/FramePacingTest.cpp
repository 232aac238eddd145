// Frame deadlines of the render loop on an injected clock: long runs at the
// common output rates stay on their exact grid, late frames start a new run,
// and with vertical sync the display's blanks end the frames.
#include "FrameLoopTestSupport.h"

#include "engine/OvFramePacer.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int64_t kNsPerSecond = 1000000000;
constexpr int64_t kMs = 1000000;

// A frame period as a fraction of a second.
struct Period {
    int64_t numerator;
    int64_t denominator;
};

// start + n x period, rounded down to the nanosecond.
int64_t onGrid(int64_t start, int64_t n, Period period)
{
    return start
        + static_cast<int64_t>(static_cast<__int128>(n) * period.numerator * kNsPerSecond / period.denominator);
}

// An engine on the test thread whose one window target composes and presents
// every frame on the recording renderer.
class PacedLoop {
public:
    PacedLoop(float fps, bool verticalSync)
    {
        renderer->timing = timing.get();
        engine.SetLoopTiming(timing);
        EXPECT_TRUE(engine.AttachRenderThread(renderer));
        engine.PrepareRenderThread();
        engine.SetOutputFrameRate(fps);
        engine.SetAdaptFileFPS(0);
        engine.SetVerticalSync(verticalSync ? 1 : 0);
        EXPECT_EQ(engine.CreateRenderTarget(&window), S_OK);
        window->BindWindow(static_cast<HWND>(0x1234));
    }
    ~PacedLoop()
    {
        window->Release();
        engine.DetachRenderThread();
    }
    // Runs one frame and returns its end on the pacing clock.
    int64_t frame()
    {
        EXPECT_TRUE(engine.RenderFrame());
        if (++m_frames % 256 == 0) {
            renderer->clearCalls();
            renderer->fills.clear();
            renderer->draws.clear();
            renderer->polygons.clear();
        }
        return engine.FrameEndTime();
    }

    ScopedRendererFactory factory{1};
    std::shared_ptr<DetailRecordingRender> renderer = std::make_shared<DetailRecordingRender>();
    std::shared_ptr<FakeLoopTiming> timing = std::make_shared<FakeLoopTiming>();
    CProgramListRender engine;
    IOrvaneRenderTarget* window = nullptr;

private:
    int m_frames = 0;
};

const struct {
    float fps;
    Period period;
} kCommonRates[] = {{24.0f, {1, 24}},          {25.0f, {1, 25}}, {29.97f, {1001, 30000}},
                    {50.0f, {1, 50}},          {59.94f, {1001, 60000}}, {60.0f, {1, 60}}};
} // namespace

TEST(FramePacing, TenThousandFramesEachEndWithinOneTickOfStartPlusNPeriods)
{
    constexpr int64_t kTick = 1000;  // a clock of microseconds
    for (const auto& row : kCommonRates) {
        PacedLoop loop(row.fps, false);
        loop.timing->tickNs = kTick;
        uint32_t noise = 12345;
        const int64_t start = loop.frame();
        int64_t worst = 0;
        int64_t worstFrame = 0;
        for (int64_t n = 1; n <= 10000; ++n) {
            // Every frame's present takes its own odd time below three milliseconds.
            noise = noise * 1103515245u + 12345u;
            loop.renderer->presentCostNs = (noise >> 8) % (3 * kMs);
            const int64_t error = std::llabs(loop.frame() - onGrid(start, n, row.period));
            if (error > worst) {
                worst = error;
                worstFrame = n;
            }
        }
        EXPECT_LE(worst, kTick) << row.fps << " fps, frame " << worstFrame;
        EXPECT_EQ(loop.engine.LateCountdown(), 0) << row.fps;
    }
}

TEST(FramePacing, LateFrameStartsANewRunAtItsEndWhileASlightlyLateOneCatchesUp)
{
    const Period period{1, 50};
    const struct {
        int64_t overrun;
        bool late;
    } table[] = {{2 * kMs, false}, {4 * kMs - 1, false}, {4 * kMs, true}, {25 * kMs, true}};
    for (const auto& row : table) {
        PacedLoop loop(50.0f, false);
        const int64_t start = loop.frame();
        for (int n = 1; n <= 5; ++n)
            loop.frame();
        // Frame 6 wakes 4 ms before it is due and presents for 4 ms and the overrun.
        loop.renderer->presentCostNs = 4 * kMs + row.overrun;
        const int64_t lateEnd = loop.frame();
        ASSERT_EQ(lateEnd, onGrid(start, 6, period) + row.overrun) << row.overrun;
        EXPECT_EQ(loop.engine.LateCountdown(), row.late ? 2 : 0) << row.overrun;
        loop.renderer->presentCostNs = 0;
        for (int k = 1; k <= 50; ++k) {
            const int64_t expected = row.late ? lateEnd + k * 20 * kMs : onGrid(start, 6 + k, period);
            ASSERT_EQ(loop.frame(), expected) << row.overrun << " ns over, frame " << k << " after";
        }
    }
}

TEST(FramePacing, ASystemWakingTheLoopLateIsNotALateFrame)
{
    const Period period{1, 50};
    PacedLoop loop(50.0f, false);
    const int64_t start = loop.frame();
    for (int n = 1; n <= 5; ++n)
        loop.frame();
    // Frame 6 asks to wake 4 ms before it is due and is woken 10 ms after that.
    loop.timing->oversleepOnceNs = 10 * kMs;
    EXPECT_EQ(loop.frame(), onGrid(start, 6, period) + 6 * kMs);
    EXPECT_EQ(loop.engine.LateCountdown(), 0);
    for (int n = 7; n <= 30; ++n)
        ASSERT_EQ(loop.frame(), onGrid(start, n, period)) << "frame " << n << " left the grid";
}

TEST(FramePacing, WithVerticalSyncAFrameShownWhenTheNextWasDueStartsANewRun)
{
    PacedLoop loop(50.0f, true);
    loop.renderer->blankPeriodNs = 20 * kMs;  // a 50 Hz display
    loop.renderer->blankPhaseNs = loop.timing->nowNs - 3 * kMs;
    for (int n = 0; n <= 5; ++n)
        loop.frame();
    // Frame 6 presents in time, but its present stalls for 30 ms: it is shown
    // two blanks late.
    loop.renderer->presentCostNs = 30 * kMs;
    const int64_t lateEnd = loop.frame();
    EXPECT_EQ(loop.engine.LateCountdown(), 2);
    loop.renderer->presentCostNs = 0;
    for (int k = 1; k <= 20; ++k)
        ASSERT_EQ(loop.frame(), lateEnd + k * 20 * kMs) << "frame " << k << " after the late one";
}

TEST(FramePacing, WithVerticalSyncAFrameThatComesToPresentLateStartsANewRun)
{
    PacedLoop loop(50.0f, true);
    loop.renderer->blankPeriodNs = 10 * kMs;  // a 100 Hz display
    loop.renderer->blankPhaseNs = loop.timing->nowNs - 3 * kMs;
    for (int n = 0; n <= 5; ++n)
        loop.frame();
    // Frame 6 composes for 26 ms: it calls present 6 ms after it was due and
    // is shown at the next blank.
    loop.renderer->clearCostNs = 26 * kMs;
    const int64_t lateEnd = loop.frame();
    EXPECT_EQ(loop.engine.LateCountdown(), 2);
    loop.renderer->clearCostNs = 0;
    // The two frames without the early wake-up present at the next blanks;
    // then the frames are due every 20 ms from the late one.
    loop.frame();
    loop.frame();
    for (int k = 2; k <= 20; ++k)
        ASSERT_EQ(loop.frame(), lateEnd + k * 20 * kMs) << "frame " << k << " after the late one";
}

TEST(FramePacing, WithVerticalSyncEveryFrameEndsOnTheBlankItsPresentWaitedFor)
{
    constexpr int64_t kRefresh = 16666667;  // a 60 Hz display
    const struct {
        float fps;
        Period period;
    } table[] = {{60.0f, {1, 60}}, {59.94f, {1001, 60000}}, {25.0f, {1, 25}}, {30.0f, {1, 30}}};
    for (const auto& row : table) {
        PacedLoop loop(row.fps, true);
        loop.renderer->blankPeriodNs = kRefresh;
        loop.renderer->blankPhaseNs = loop.timing->nowNs - 9 * kMs;
        const int64_t first = loop.frame();
        int64_t previous = first;
        constexpr int kFrames = 1200;
        for (int n = 1; n <= kFrames; ++n) {
            const int64_t end = loop.frame();
            // Not held past the blank by the loop: the frame ends where the present returned.
            ASSERT_EQ((end - loop.renderer->blankPhaseNs) % kRefresh, 0) << row.fps << " fps, frame " << n;
            ASSERT_GT(end, previous) << "one blank per frame at most";
            previous = end;
            ASSERT_EQ(loop.engine.LateCountdown(), 0) << row.fps << " fps, frame " << n;
        }
        // Over the run the frames follow the output rate, not the display's.
        const double mean = static_cast<double>(previous - first) / kFrames;
        const double target = 1e9 * row.period.numerator / row.period.denominator;
        EXPECT_NEAR(mean, target, static_cast<double>(kRefresh) / kFrames + 1) << row.fps;
    }
}

TEST(FramePacer, DeadlinesAreExactFractionsOfASecondFarIntoAShow)
{
    const struct {
        float fps;
        Period period;
    } table[] = {{23.976f, {1001, 24000}}, {29.97f, {1001, 30000}}, {59.94f, {1001, 60000}},
                 {119.88f, {1001, 120000}}, {24.0f, {1, 24}},        {30.0f, {1, 30}},
                 {12.5f, {2, 25}},          {75.0f, {1, 75}},        {0.5f, {17, 1000}}};
    const int64_t frames[] = {1, 2, 3, 1000, 5184000 /* a day at 60 fps */, 10000000000LL};
    for (const auto& row : table) {
        OvFramePacer pacer;
        pacer.SetRate(row.fps, 17 * kMs);
        pacer.Anchor(5);
        for (int64_t n : frames)
            EXPECT_EQ(pacer.DeadlineOf(n), onGrid(5, n, row.period)) << row.fps << " fps, frame " << n;
    }
}

TEST(FramePacer, NewRateRunsOnFromWhereTheLastFrameWasDue)
{
    OvFramePacer pacer;
    pacer.SetRate(50.0f, 17 * kMs);
    EXPECT_FALSE(pacer.IsAnchored());
    pacer.Anchor(1000 * kMs);
    for (int n = 1; n < 10; ++n)
        pacer.Advance();
    EXPECT_EQ(pacer.Deadline(), 1200 * kMs);
    pacer.SetRate(25.0f, 17 * kMs);
    EXPECT_EQ(pacer.Deadline(), 1220 * kMs);
    pacer.SetRate(25.0f, 17 * kMs);  // the same rate again changes nothing
    EXPECT_EQ(pacer.Deadline(), 1220 * kMs);
    pacer.Reset();
    EXPECT_FALSE(pacer.IsAnchored());
}
