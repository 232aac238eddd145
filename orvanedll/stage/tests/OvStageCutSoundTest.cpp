// A stage cut fades the sound with the picture, on the real player core: two
// generated clips, the outgoing one with a tone on its left channel only and
// the incoming one with a tone on its right channel only, play in two
// programs on one stage, both mixed into the first sound card of the core's
// audio mixer. While a 1000 ms cut runs, the level the mixer measures on what
// the card plays is sampled beside the player clock: the left channel must
// fall and the right one rise along the fade's volume ramp (twice as fast as
// the picture's: silent or full after half of the fade and its margin), the
// outgoing sound must be gone before the cut completes, and a level given to
// the incoming file after the cut must hold. The cut runs in a child process
// on SDL's dummy sound driver, which takes the mix in real time (the driver
// is chosen when the core starts).
#include "StageProgramSupport.h"

#include "../../media/tests/MediaFixtures.h"

#include "stage/OvRenderCutController.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageItem.h"

#include "programs/OvProgramFileItem.h"
#include "support/OvChildCaseRun.h"
#include "support/OvWaitUntil.h"

#include "interfaces/IOrvaneAudioMixer.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace StageCutSoundCases {

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;
constexpr int kCard = 0;
constexpr qint64 kFadeMs = 1000;
constexpr qint64 kRampMs = kFadeMs + OvRenderCutController::fadeMarginMs;
// The volume reaches its end level after half the ramp.
constexpr qint64 kSoundRampMs = kRampMs / 2;
// How far off the player clock a level may be read: the mixer measures
// whole device blocks, the sampler reads the clock and the level one after
// the other, and a loaded machine runs the sound late.
constexpr double kSlackMs = 150;

// A clip of 20 s with a tone of 0.4 full scale on one channel and exact
// silence on the other (PCM, so that nothing leaks across).
QString toneClip(const QString &path, bool left)
{
    const QString tone = QStringLiteral("0.4*sin(2*PI*440*t)");
    const QString channels = left ? tone + QStringLiteral("|0") : QStringLiteral("0|") + tone;
    return MediaTest::ffmpegMake(
        path, {"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1x%2:rate=30:duration=20").arg(kWidth).arg(kHeight),
               "-f", "lavfi", "-i", QStringLiteral("aevalsrc=exprs='%1':sample_rate=48000:duration=20").arg(channels),
               "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le", "-shortest"});
}

struct LevelSample
{
    qint64 time = 0;       // the player's frame time
    int left = 0, right = 0;
};

// The card's levels beside the player clock, every few milliseconds, on a
// thread of its own, so that the main thread runs the cut undisturbed.
class LevelSampler
{
public:
    LevelSampler(IVideoPlayerCOM *player, IOrvaneAudioMixer *mixer) : m_player(player), m_mixer(mixer) {}
    ~LevelSampler() { stop(); }
    void start()
    {
        m_running = true;
        m_thread = std::thread([this] {
            while (m_running.load()) {
                int64_t now = 0;
                m_player->GetFrameTime(&now);
                int16_t levels[2] = {0, 0};
                m_mixer->GetOutputLevels(kCard, levels);
                {
                    const std::lock_guard<std::mutex> lock(m_lock);
                    m_samples.push_back({now, levels[0], levels[1]});
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            }
        });
    }
    void stop()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }
    std::vector<LevelSample> samples() const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_samples;
    }

private:
    IVideoPlayerCOM *m_player;
    IOrvaneAudioMixer *m_mixer;
    std::atomic<bool> m_running{false};
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::vector<LevelSample> m_samples;
};

// The median of one channel over the samples whose time lies in [from, to).
int medianLevel(const std::vector<LevelSample> &samples, qint64 from, qint64 to, bool left)
{
    std::vector<int> levels;
    for (const LevelSample &s : samples) {
        if (s.time >= from && s.time < to)
            levels.push_back(left ? s.left : s.right);
    }
    if (levels.empty())
        return -1;
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    return levels[levels.size() / 2];
}

// The amplitude the volume ramp gives at `t` ms after the cut's base, as a
// share of the full level: falling for the outgoing sound, rising for the
// incoming one.
double rampShare(double t, bool falling)
{
    const double p = std::clamp(t / double(kSoundRampMs), 0.0, 1.0);
    return falling ? 1.0 - p : p;
}

// A level (10 log10 of the mean square) as a share of the full one's amplitude.
double amplitudeShare(int level, int full)
{
    return level <= 0 ? 0.0 : std::pow(10.0, double(level - full) / 20.0);
}

} // namespace

TEST(StageCutSoundChild, DISABLED_TheSoundFadesWithThePictureAndTheLevelGivenAfterwardsHolds)
{
    IVideoPlayerCOM *player = StageTest::RealBinding::player();
    ASSERT_NE(player, nullptr) << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
    IOrvaneAudioMixer *mixer = nullptr;
    ASSERT_EQ(player->GetAudioMixer(&mixer), S_OK);
    ASSERT_NE(mixer, nullptr);
    ASSERT_EQ(mixer->OutputStreamOpen(kCard), 0) << "no sound card on the dummy driver";

    QTemporaryDir dir;
    StageTest::SwitchScene scene(QStringLiteral("Sound"), QSize(kWidth, kHeight));
    ASSERT_TRUE(scene.useClips(toneClip(dir.filePath(QStringLiteral("left.mkv")), true),
                               toneClip(dir.filePath(QStringLiteral("right.mkv")), false)));
    OvProgramManager *manager = scene.manager;

    static float weights[32][32] = {};
    weights[0][0] = weights[1][1] = 1.0f;
    auto program = [&](OvFileMediaItem *media, const QString &name) -> OvProgramFileItem * {
        OvProgramItem *made = scene.program(player, media, name);
        if (!made)
            return nullptr;
        const QList<OvProgramFileItem *> files = made->getAllFiles();
        OvProgramFileItem *file = files.isEmpty() ? nullptr : files.first();
        EXPECT_TRUE(file && file->coreObj());
        return file && file->coreObj() ? file : nullptr;
    };
    // A file's sound joins the mixer when the file opens; only then can it
    // be bound to the card.
    auto bindWhenOpen = [&](OvProgramFileItem *file) {
        const bool open = OvTest::turnEventsUntil(
            [&] {
                int32_t channels = 0, rate = 0;
                float bits = 0;
                return SUCCEEDED(file->coreObj()->GetAudioFormat(&channels, &rate, &bits)) && channels == 2;
            },
            20000);
        return open && mixer->InputBindOutputStream(file->coreObj(), kCard, weights) == 0;
    };
    // The incoming program waits paused on its first picture, as a pre-plan's
    // programs do before they go out.
    OvProgramFileItem *coming = program(scene.incoming.get(), QStringLiteral("coming"));
    OvProgramFileItem *leaving = program(scene.outgoing.get(), QStringLiteral("leaving"));
    ASSERT_TRUE(coming && leaving);
    ASSERT_EQ(leaving->program()->play(0), S_OK);
    ASSERT_TRUE(bindWhenOpen(leaving));
    ASSERT_TRUE(bindWhenOpen(coming));

    LevelSampler sampler(player, mixer);
    sampler.start();
    // The outgoing tone is heard before the cut.
    ASSERT_TRUE(OvTest::turnEventsUntil(
        [&] {
            const std::vector<LevelSample> seen = sampler.samples();
            return seen.size() > 40 && medianLevel(seen, seen[seen.size() - 40].time, seen.back().time + 1, true) > 60;
        },
        20000))
        << "the outgoing tone is not heard";
    OvTest::turnEventsUntil([] { return false; }, 400);

    leaving->program()->setSwitchFlag(st_RenderRectInfo::SwitchOut);
    coming->program()->setSwitchFlag(st_RenderRectInfo::SwitchIn);
    OvRenderCutController *controller = OvRenderCutController::instance();
    int completions = 0;
    ASSERT_TRUE(scene.stage.cut(kFadeMs, kFadeMs, 0, true, [&] { ++completions; }));
    const qint64 base = controller->baseTime();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return completions > 0; }, 20000)) << "the cut never completed";
    const qint64 completedAt = controller->lastCompletion();
    // The incoming tone goes on after the cut at the level it faded to.
    OvTest::turnEventsUntil([] { return false; }, 600);
    const qint64 afterCut = [&] {
        const std::vector<LevelSample> seen = sampler.samples();
        return seen.back().time;
    }();
    EXPECT_EQ(completions, 1);

    const std::vector<LevelSample> samples = sampler.samples();
    const int full = medianLevel(samples, base - 400, base, true);
    ASSERT_GT(full, 60) << "the outgoing tone before the cut";
    EXPECT_EQ(medianLevel(samples, base - 400, base, false), 0) << "the paused incoming clip is silent";
    EXPECT_NEAR(medianLevel(samples, completedAt, afterCut + 1, false), full, 3)
        << "the incoming tone after the cut, at its full level";

    // Along the ramp each channel's level is the ramp's within the slack;
    // a cut that left the sound alone would keep the left channel full and
    // start the right one at full.
    if (qEnvironmentVariableIsSet("OV_FADE_DUMP"))
        for (const LevelSample &s : samples)
            std::printf("%6lld left %2d right %2d\n", static_cast<long long>(s.time - base), s.left, s.right);
    int onRamp = 0;
    QStringList off;
    for (const LevelSample &s : samples) {
        const double t = double(s.time - base);
        if (t < 0 || s.time >= completedAt)
            continue;
        const double leftShare = amplitudeShare(s.left, full), rightShare = amplitudeShare(s.right, full);
        const bool leftOnRamp = leftShare >= rampShare(t + kSlackMs, true) - 0.05
                                && leftShare <= rampShare(t - kSlackMs, true) + 0.05;
        const bool rightOnRamp = rightShare >= rampShare(t - kSlackMs, false) - 0.05
                                 && rightShare <= rampShare(t + kSlackMs, false) + 0.05;
        if (!leftOnRamp || !rightOnRamp)
            off << QStringLiteral("%1 ms: left %2 right %3").arg(t).arg(s.left).arg(s.right);
        if (t > kSlackMs && t < kSoundRampMs - kSlackMs)
            ++onRamp;
    }
    EXPECT_TRUE(off.isEmpty()) << off.size() << " levels off the ramp (full " << full << "), the first: "
                               << qPrintable(QStringList(off.mid(0, 8)).join(QStringLiteral("; ")));
    EXPECT_GT(onRamp, 10) << "too few levels read along the ramp";
    EXPECT_EQ(medianLevel(samples, base + kSoundRampMs + qint64(kSlackMs), completedAt, true), 0)
        << "the outgoing sound is gone before the cut completes";

    // A level the incoming file is given after the cut holds: half the
    // volume is 6 dB down.
    ASSERT_TRUE(coming->setVolume(50, false, false));
    const bool lowered = OvTest::turnEventsUntil(
        [&] {
            const std::vector<LevelSample> seen = sampler.samples();
            return seen.size() > 40 && medianLevel(seen, seen[seen.size() - 40].time, seen.back().time + 1, false) < full - 4;
        },
        10000);
    EXPECT_TRUE(lowered) << "the level given after the cut is not heard";
    OvTest::turnEventsUntil([] { return false; }, 500);
    const std::vector<LevelSample> last = sampler.samples();
    EXPECT_NEAR(medianLevel(last, last[last.size() - 40].time, last.back().time + 1, false), full - 6, 2)
        << "the level given after the cut holds";
    sampler.stop();
    // The cut removed the outgoing program.
    manager->removeProgram(coming->program());
    mixer->OutputStreamClose(kCard);
}

TEST(StageCutSound, TheSoundFadesWithThePictureAndTheLevelGivenAfterwardsHolds)
{
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    const OvChildCaseResult run = runChildCases(QStringLiteral("StageCutSoundChild.*"), extra);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

} // namespace StageCutSoundCases
