// The frame loop on the real Direct3D renderer (software device) presenting
// into an image window at the broadcast rate 59.94, read from the loop's own
// frame times: the ends it gives its frames on the pacing clock and the frame
// clock it hands to every media clock. The pacing clock is the test's, so
// that a loaded machine changes nothing; the system waking the loop late by
// up to three milliseconds is part of every frame.
#include "SoftwareWindowEngine.h"

#include <cstdlib>

namespace broadcast_rate {
constexpr int64_t kNsPerSecond = 1000000000;
constexpr int64_t kMs = 1000000;
constexpr int kFrames = 600;
// 59.94 fps is 60000 frames in 1001 seconds.
constexpr int64_t kPeriodNumerator = 1001;
constexpr int64_t kPeriodDenominator = 60000;

int64_t onGrid(int64_t start, int64_t n)
{
    return start + static_cast<int64_t>(static_cast<__int128>(n) * kPeriodNumerator * kNsPerSecond
                                        / kPeriodDenominator);
}
} // namespace broadcast_rate

class EndToEndFrameRate : public SoftwareWindowEngine {
protected:
    void SetUp() override
    {
        startEngine(320, 180);
        // The fastest display the software device has: a present that waits
        // for its blank costs the test about a millisecond.
        image->setRefreshRate(1000.0);
        ASSERT_NE(bindImageWindow(0xff202040u), nullptr);
        engine->SetAdaptFileFPS(0);
        timing->tickNs = 1000;  // a clock of microseconds
    }
};

TEST_F(EndToEndFrameRate, SixHundredFramesAt5994EndOnTheExactGridWithAndWithoutVerticalSync)
{
    using namespace broadcast_rate;
    for (const int verticalSync : {0, 1}) {
        // As the "SyncFPS" choice 59.94 sets the loop.
        engine->SetVerticalSync(verticalSync);
        engine->SetOutputFrameRate(59.94f);
        ASSERT_TRUE(engine->RenderFrame());
        ASSERT_TRUE(engine->RenderFrame());
        const int64_t start = engine->FrameEndTime();
        const int64_t startClock = engine->FrameClock();
        const uint32_t presentsBefore = image->presentCount();
        uint32_t noise = 2024;
        int64_t worst = 0;
        int worstFrame = 0;
        for (int n = 1; n <= kFrames; ++n) {
            // The system wakes the loop late, by less than the present margin;
            // the last frame is woken on time so that the span ends exactly.
            noise = noise * 1103515245u + 12345u;
            const int64_t oversleep = n < kFrames ? (noise >> 8) % (3 * kMs) : 0;
            timing->oversleepOnceNs = oversleep;
            ASSERT_TRUE(engine->RenderFrame());
            // Without vertical sync the loop holds every frame until it is
            // due; with it the frame ends at its present, which the loop
            // calls the margin before the frame is due, late by the wake-up.
            const int64_t late = engine->FrameEndTime() - onGrid(start, n);
            const int64_t error = std::llabs(late - (verticalSync ? oversleep : 0));
            if (error > worst) {
                worst = error;
                worstFrame = n;
            }
        }
        const char* mode = verticalSync ? "vertical sync" : "no vertical sync";
        EXPECT_LE(worst, timing->tickNs) << mode << ", frame " << worstFrame;
        EXPECT_EQ(image->presentCount() - presentsBefore, uint32_t(kFrames)) << mode;
        EXPECT_EQ(engine->LateCountdown(), 0) << mode;
        const int64_t end = engine->FrameEndTime();
        const double rate = double(kFrames) * kNsPerSecond / double(end - start);
        EXPECT_NEAR(rate, 59.94, 59.94 * 0.0005) << mode;
        EXPECT_LE(std::llabs(end - onGrid(start, kFrames)), timing->tickNs) << mode;
        // The frame clock in milliseconds that media clocks and the player's
        // frame time read: 600 periods are 10010 ms.
        EXPECT_NEAR(double(engine->FrameClock() - startClock), 10010.0, 1.0) << mode;
        // Programs and files are still handed the whole-millisecond interval.
        EXPECT_EQ(engine->FrameInterval(), 17) << mode;
    }
}
