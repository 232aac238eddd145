// A clip played to its end with the audio clock as master: the A-V difference
// the engine reports at each picture stays inside the sync threshold.
#include "player/CFFPlay.h"
#include "player/tests/PlayerTestSupport.h"
#include "support/OvTestXWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The clip's length: short by default; OV_PLAYER_SYNC_SECONDS=60 runs the full minute.
double clipSeconds()
{
    bool ok = false;
    const double seconds = qEnvironmentVariableIntValue("OV_PLAYER_SYNC_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 6.0;
}

// One play of the clip to its end: the A-V differences read at each poll,
// sorted.
std::vector<double> playAndReadDifferences(const QString &clip, double seconds, unsigned long window)
{
    std::vector<double> differences;
    CFFPlay* player = new CFFPlay();
    EXPECT_TRUE(player->Open(clip.toUtf8().constData(), window, 0));
    const int64_t duration = player->GetDuration();
    EXPECT_NEAR(double(duration), seconds * 1000.0, 100.0);
    EXPECT_EQ(player->Play(), S_OK);
    const bool ended = PlayerTest::waitUntil(
        [&] {
            const double difference = engine_av_difference(player->engine());
            if (!std::isnan(difference))
                differences.push_back(std::fabs(difference));
            return player->GetPosition() >= duration - 150;
        },
        int(seconds * 1000) + 30000);
    EXPECT_TRUE(ended) << "position " << player->GetPosition() << " of " << duration;
    EXPECT_TRUE(player->engine()->audioSt != nullptr) << "the audio clock is the master";
    player->Close();
    EXPECT_EQ(player->Release(), 0u);
    std::sort(differences.begin(), differences.end());
    return differences;
}

TEST(PlayerSync, ClipPlaysToItsEndWithVideoFollowingTheAudioClock)
{
    if (!PlayerTest::hasDisplay())
        GTEST_SKIP() << "no X display";
    PlayerTest::useDummyAudio();
    QTemporaryDir dir;
    const double seconds = clipSeconds();
    const QString clip = dir.filePath("sync.mp4");
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(clip, seconds));
    OvTestXWindow window(160, 120);
    ASSERT_TRUE(window.isValid());

    // 25 fps pictures: the threshold is 0.04 s; late pictures are corrected
    // (dropped or shown at once), so the difference does not build up. A busy
    // machine may hold single pictures back, so the tail gets more room than
    // the median; a clock that drifts fails both. A machine that takes the
    // CPU from the picture thread for seconds holds every picture back
    // meanwhile: the clip is played a second time before that counts, and a
    // drifting clock fails both plays.
    double median = 0;
    double tail = 0;
    for (int play = 0; play < 2; ++play) {
        const std::vector<double> sorted = playAndReadDifferences(clip, seconds, window.id());
        // Enough readings for the figures below; a busy machine polls less often.
        ASSERT_GT(sorted.size(), size_t(seconds * 3));
        median = sorted[sorted.size() / 2];
        tail = sorted[sorted.size() * 95 / 100];
        std::printf("A-V over %.0f s, play %d: %zu readings, median %.4f s, 95th %.4f s, worst %.4f s\n", seconds,
                    play + 1, sorted.size(), median, tail, sorted.back());
        if (median < 0.04 && tail < 0.25)
            break;
    }
    EXPECT_LT(median, 0.04);
    EXPECT_LT(tail, 0.25);
}

} // namespace
