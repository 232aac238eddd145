// One mixing pass over an output stream: routing weights, file and stream
// volumes, the limiter, fades, the ramp to silence, the input limit and the
// level meter.
#include "PlaybackTestSupport.h"

#include "playback/AudioMixPass.h"
#include "playback/AudioOutputStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace PlaybackTest;

namespace {
using Weight = std::tuple<int, int, float>;  // input channel, output channel, weight

SampleFn constant(int16_t left, int16_t right)
{
    return [=](int64_t, int channel) { return channel == 0 ? left : right; };
}

// A stereo 48 kHz stream with inputs bound to it, and no device.
class MixBench {
public:
    MixBench()
    {
        AudioDeviceRecord descriptor;
        descriptor.channels = 2;
        descriptor.samplesPerSecond = kRate;
        stream.SetDescriptor(descriptor);
    }

    // A playing stereo input; its first sound is not faded in unless asked.
    AudioInputBinding& add(const std::vector<Weight>& weights, bool fadeIn = false)
    {
        m_renders.push_back(std::make_unique<FedRender>());
        FedRender& fed = *m_renders.back();
        fed.render.Play();
        auto binding = std::make_unique<AudioInputBinding>();
        binding->render = &fed.render;
        binding->channels = 2;
        binding->sampleRate = kRate;
        binding->onIdle = false;
        binding->fadeInPending = fadeIn;
        binding->stream = &stream;
        for (const Weight& w : weights)
            binding->weights[std::get<1>(w)][std::get<0>(w)] = std::get<2>(w);
        stream.inputs.push_back(binding.get());
        m_inputs.push_back(std::move(binding));
        return *m_inputs.back();
    }
    FedRender& fed(size_t index) { return *m_renders[index]; }

    std::vector<int16_t> pass(int32_t frames, const AudioMixPass::Options& options = {})
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
        AudioMixPass::PullAndMix(stream, reinterpret_cast<uint8_t*>(out.data()),
                                 static_cast<uint32_t>(out.size() * 2), options);
        return out;
    }

    AudioOutputStream stream{nullptr, 0};

private:
    std::vector<std::unique_ptr<FedRender>> m_renders;
    std::vector<std::unique_ptr<AudioInputBinding>> m_inputs;
};

const std::vector<Weight> kIdentity = {{0, 0, 1.0f}, {1, 1, 1.0f}};

struct RouteCase {
    const char* name;
    std::vector<Weight> weights;
    int32_t fileVolume;
    int16_t left;
    int16_t right;
};

const RouteCase kRouteCases[] = {
    {"identity", kIdentity, 100, 1000, 2000},
    {"swapped", {{0, 1, 1.0f}, {1, 0, 1.0f}}, 100, 2000, 1000},
    {"half weight halves a contribution", {{0, 0, 0.5f}, {1, 1, 1.0f}}, 100, 500, 2000},
    {"a weight of 1e-20 counts as 0", {{0, 0, 1e-20f}, {1, 1, 1.0f}}, 100, 0, 2000},
    {"both inputs into the left", {{0, 0, 1.0f}, {1, 0, 1.0f}}, 100, 3000, 0},
    {"file volume 50", kIdentity, 50, 500, 1000},
    {"file volume 0 is not mixed", kIdentity, 0, 0, 0},
};

class MixRouting : public ::testing::TestWithParam<RouteCase> {};
} // namespace

TEST_P(MixRouting, WeightsAndFileVolumeShapeTheMix)
{
    const RouteCase& c = GetParam();
    MixBench bench;
    bench.add(c.weights);
    bench.fed(0).render.SetVolume(c.fileVolume);
    bench.fed(0).push(0, 1, 4096, constant(1000, 2000));
    const std::vector<int16_t> out = bench.pass(1024);
    for (size_t j = 0; j < 1024; j += 97) {
        EXPECT_EQ(out[j * 2], c.left) << "frame " << j;
        EXPECT_EQ(out[j * 2 + 1], c.right) << "frame " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MixRouting, ::testing::ValuesIn(kRouteCases),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(AudioMixPass, StreamVolumeFollowsTheSquareCurveOnce)
{
    struct Case {
        int32_t percent;
        int16_t left;
    };
    for (const Case c : {Case{100, 8000}, Case{50, 2000}, Case{80, 5120}}) {
        MixBench bench;
        bench.add(kIdentity);
        bench.fed(0).push(0, 1, 4096, constant(8000, 0));
        bench.stream.volume = static_cast<float>(c.percent) / 100.0f;
        const std::vector<int16_t> out = bench.pass(512);
        EXPECT_EQ(out[0], c.left) << c.percent << " %";
        EXPECT_EQ(out[511 * 2], c.left) << c.percent << " %";
    }
}

TEST(AudioMixPass, TheLimiterActsOnTheLevelThatIsWritten)
{
    // Three full-scale inputs at stream volume 50 sum to a quarter of three
    // times full scale, which fits: nothing is limited.
    MixBench bench;
    const std::vector<Weight> left = {{0, 0, 1.0f}};
    for (size_t k = 0; k < 3; ++k) {
        bench.add(left);
        bench.fed(k).push(0, 1, 512, constant(32767, 0));
    }
    bench.stream.volume = 0.5f;
    const std::vector<int16_t> out = bench.pass(512);
    EXPECT_EQ(out[0], 24575);
    EXPECT_EQ(out[511 * 2], 24575);
    EXPECT_EQ(bench.stream.limiterGain[0], 1.0);
}

TEST(AudioMixPass, TheLimiterHoldsFullScaleAndThenRecoversByAThirtySecondPerFrame)
{
    MixBench bench;
    const std::vector<Weight> left = {{0, 0, 1.0f}};
    bench.add(left);
    bench.add(left);
    for (size_t k = 0; k < 2; ++k) {
        bench.fed(k).push(0, 1, 256, constant(32767, 0));
        bench.fed(k).push(256, 1, 512, constant(1000, 0));
    }
    const std::vector<int16_t> loud = bench.pass(256);
    for (size_t j = 0; j < 256; ++j)
        ASSERT_EQ(loud[j * 2], 32767) << "frame " << j;
    EXPECT_LT(bench.stream.limiterGain[0], 0.99);
    EXPECT_EQ(bench.stream.limiterGain[1], 1.0) << "the silent channel keeps its gain";

    const std::vector<int16_t> quiet = bench.pass(512);
    EXPECT_LT(quiet[0], 1980) << "the gain starts low after the overflow";
    int reached = -1;
    for (size_t j = 1; j < 512; ++j) {
        EXPECT_GE(quiet[j * 2], quiet[(j - 1) * 2]) << "the gain only climbs";
        if (reached < 0 && quiet[j * 2] >= 1980)
            reached = static_cast<int>(j);
    }
    ASSERT_GE(reached, 0);
    EXPECT_LE(reached, 130) << "from about 0.5 it takes about 120 frames";
    EXPECT_EQ(quiet[511 * 2], quiet[reached * 2]) << "then it stays just above 0.99";
    EXPECT_GE(bench.stream.limiterGain[0], 0.99);
    EXPECT_LT(bench.stream.limiterGain[0], 0.9904);
}

TEST(AudioMixPass, MutedOrNearlySilentStreamsRampToSilenceWhileTheirInputsArePulled)
{
    for (const char* how : {"muted", "volume 0", "volume 1 %"}) {
        MixBench bench;
        bench.add(kIdentity);
        bench.fed(0).push(0, 4, 1024, constant(10000, -10000));
        bench.pass(1024);
        ASSERT_EQ(bench.stream.lastSample[0], 10000);
        if (std::string(how) == "muted")
            bench.stream.muted = true;
        else
            bench.stream.volume = std::string(how) == "volume 0" ? 0.0f : 1.0f / 100.0f;
        const std::vector<int16_t> out = bench.pass(1024);
        EXPECT_EQ(out[0], 9921) << how;
        EXPECT_EQ(out[1], -9921) << how;
        for (size_t j = 1; j < 128; ++j)
            EXPECT_LT(std::abs(out[j * 2]), std::abs(out[(j - 1) * 2]) + 1) << how;
        for (size_t j = 127; j < 1024; ++j)
            ASSERT_EQ(out[j * 2], 0) << how << " frame " << j;
        EXPECT_EQ(bench.stream.lastSample[0], 0);
        EXPECT_EQ(bench.fed(0).queue.Count(), 2) << how << ": the input was still taken";
    }
}

TEST(AudioMixPass, SoundIsFadedInWhenItArrivesAndOutWhenItRunsDry)
{
    MixBench bench;
    bench.add(kIdentity, true);
    bench.fed(0).push(0, 1, 1000, constant(12800, 12800));
    const std::vector<int16_t> out = bench.pass(2048);
    EXPECT_EQ(out[0], 100) << "frame 0 of the fade-in: 1/128";
    EXPECT_EQ(out[63 * 2], 6400);
    EXPECT_EQ(out[200 * 2], 12800);
    EXPECT_EQ(out[872 * 2], 12800) << "the fade-out starts 128 frames before the end of what arrived";
    EXPECT_EQ(out[873 * 2], 12700);
    EXPECT_EQ(out[999 * 2], 100);
    EXPECT_EQ(out[1000 * 2], 0);

    // The next sound starts with a fade-in again.
    bench.fed(0).push(1000, 1, 4096, constant(12800, 12800));
    const std::vector<int16_t> back = bench.pass(512);
    EXPECT_EQ(back[0], 100);
    EXPECT_EQ(back[200 * 2], 12800);
}

TEST(AudioMixPass, NoFadesOrRampsWhileEncoding)
{
    AudioMixPass::Options encoding;
    encoding.encoding = true;
    MixBench bench;
    bench.add(kIdentity, true);
    bench.fed(0).push(0, 1, 1000, constant(12800, 12800));
    const std::vector<int16_t> out = bench.pass(2048, encoding);
    EXPECT_EQ(out[0], 12800);
    EXPECT_EQ(out[999 * 2], 12800);
    EXPECT_EQ(out[1000 * 2], 0);
    bench.stream.muted = true;
    const std::vector<int16_t> muted = bench.pass(256, encoding);
    EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](int16_t s) { return s == 0; })) << "no ramp either";
}

TEST(AudioMixPass, OnlySixtyThreeActiveInputsArePulledAndTheRestIsReportedOnce)
{
    MixBench bench;
    for (int k = 0; k < 64; ++k) {
        bench.add(kIdentity);
        bench.fed(static_cast<size_t>(k)).push(0, 3, 512, constant(10, 10));
    }
    int reports = 0;
    AudioMixPass::Options options;
    options.log = [&reports](const std::string& text) {
        ++reports;
        EXPECT_NE(text.find("64 active inputs"), std::string::npos) << text;
    };
    const std::vector<int16_t> out = bench.pass(512, options);
    EXPECT_EQ(out[0], 630);
    EXPECT_EQ(bench.fed(62).queue.Count(), 2);
    EXPECT_EQ(bench.fed(63).queue.Count(), 3) << "the 64th input waits";
    bench.pass(512, options);
    EXPECT_EQ(reports, 1);

    // Once the count drops to the limit and rises again, it is reported again.
    bench.fed(0).render.Pause();
    bench.pass(16, options);
    bench.fed(0).render.Play();
    bench.pass(16, options);
    EXPECT_EQ(reports, 2);
}

TEST(AudioMixPass, TheIdleStreamTakesFortyMillisecondsAtTheInputsOwnRate)
{
    AudioOutputStream idle(nullptr, AudioOutputStream::kIdleDevice);
    FedRender fed(2, 44100);
    fed.render.Play();
    for (int f = 0; f < 4; ++f)
        fed.queue.Push(audioSample(makeFrame(f * 4410, 4410, 2, {}, true, 44100)));
    AudioInputBinding input;
    input.render = &fed.render;
    input.channels = 2;
    input.sampleRate = 44100;
    input.stream = &idle;
    idle.inputs.push_back(&input);
    AudioMixPass::PullAndDiscard(idle, {});
    EXPECT_EQ(fed.render.AudioPosition(), 40);
    EXPECT_EQ(input.framesAvailable, 0) << "nothing of it is heard";
    AudioMixPass::PullAndDiscard(idle, {});
    EXPECT_NEAR(fed.render.AudioPosition(), 80, 1) << "the rest of a frame is kept in whole milliseconds";
}

TEST(AudioMixPass, LevelsAreTenLogTenOfTheMeanSquare)
{
    struct Case {
        int16_t amplitude;
        int channels;
        int16_t left;
        int16_t right;
    };
    for (const Case c : {Case{32767, 2, 90, 90}, Case{8192, 2, 78, 78}, Case{0, 2, 0, 0}, Case{32767, 1, 90, 0}}) {
        std::vector<int16_t> square(2048 * static_cast<size_t>(c.channels));
        for (size_t j = 0; j < 2048; ++j)
            for (int ch = 0; ch < c.channels; ++ch)
                square[j * static_cast<size_t>(c.channels) + static_cast<size_t>(ch)] =
                    static_cast<int16_t>((j / 24) % 2 ? c.amplitude : -c.amplitude);
        int16_t levels[2] = {-1, -1};
        AudioMixPass::MeasureLevels(square.data(), 2048, c.channels, levels);
        EXPECT_EQ(levels[0], c.left) << c.amplitude;
        EXPECT_EQ(levels[1], c.right) << c.amplitude;
    }
}
