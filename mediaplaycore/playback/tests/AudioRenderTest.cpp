// The per-file audio render: what FillBuffer hands out for the play window,
// the media clock, speed, pauses, seeks and stream format changes.
#include "PlaybackTestSupport.h"

#include "interfaces/PlayerTypes.h"

#include <gtest/gtest.h>

#include <string>

using namespace PlaybackTest;

namespace {
struct WindowCase {
    const char* name;
    int64_t windowStart;
    int64_t windowEnd;
    int64_t clock;  // -1: no media clock
    int frameMs;
    int frames;
    int64_t fillMs;
    int64_t firstValue;   // media ms of the first sample handed out
    int64_t deliveredMs;  // -1: not checked
    int32_t drops;
};

const WindowCase kWindowCases[] = {
    {"frames wholly before the window start are dropped", 500, -1, -1, 100, 10, 100, 500, 100, 5},
    {"frames at or after the window end are dropped whole", 0, 300, -1, 100, 5, 2000, 0, 300, 2},
    {"a head more than 200 ms before the window start is cut to it", 300, -1, -1, 1000, 1, 2000, 300, 700, 1},
    {"a head within 200 ms of the window start stays", 150, -1, -1, 1000, 1, 2000, 0, 1000, 0},
    {"a tail more than 200 ms past the window end is cut", 0, 500, -1, 1000, 1, 2000, 0, 500, 1},
    {"a tail within 200 ms past the window end stays", 0, 850, -1, 1000, 1, 2000, 0, 1000, 0},
    {"a negative window end means no end", 0, -1, -1, 100, 5, 2000, 0, 500, 0},
    {"late sound behind a long queue is dropped, then cut to 200 ms before the clock", 0, -1, 1010, 20, 150, 100,
     810, 100, 41},
    {"behind a queue of 100 or fewer nothing is dropped for lateness", 0, -1, 1010, 20, 100, 100, 0, 100, 0},
};

class AudioRenderWindow : public ::testing::TestWithParam<WindowCase> {};
} // namespace

TEST_P(AudioRenderWindow, HandsOutOnlyTheSoundItShould)
{
    const WindowCase& c = GetParam();
    FedRender fed;
    TestClock clock;
    clock.now = c.clock;
    if (c.clock >= 0)
        fed.render.SetMediaClock(&clock);
    fed.render.SetPlayWindow(c.windowStart, c.windowEnd);
    fed.render.Play();
    fed.push(0, c.frames, c.frameMs * kRate / 1000);

    uint32_t delivered = 0;
    const std::vector<int16_t> out = fed.fill(stereoBytes(c.fillMs), &delivered);
    ASSERT_GT(delivered, 0u);
    EXPECT_EQ(out[0], c.firstValue);
    EXPECT_EQ(out[1], c.firstValue) << "both channels";
    if (c.deliveredMs >= 0) {
        EXPECT_EQ(delivered, stereoBytes(c.deliveredMs));
    }
    EXPECT_EQ(fed.render.Drops(), c.drops);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioRenderWindow, ::testing::ValuesIn(kWindowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(AudioRender, SoundFarAheadOfTheClockIsHeldBackUntilTheClockComes)
{
    FedRender fed;
    TestClock clock;
    clock.now = 0;
    fed.render.SetMediaClock(&clock);
    fed.render.Play();
    fed.push(kRate / 2, 2, kRate / 10);  // 500 to 700 ms

    uint32_t delivered = 1;
    fed.fill(stereoBytes(50), &delivered);
    EXPECT_EQ(delivered, 0u) << "500 ms lies more than 200 ms ahead of 0";
    EXPECT_EQ(fed.render.Nones(), 1);

    clock.now = 300;
    const std::vector<int16_t> out = fed.fill(stereoBytes(50), &delivered);
    EXPECT_EQ(delivered, stereoBytes(50));
    EXPECT_EQ(out[0], 500) << "the held frame is handed out once the clock is near";
}

TEST(AudioRender, ThePositionFollowsWhatWasHandedOutAndTheLagIsMeasuredAgainstIt)
{
    FedRender fed;
    TestClock clock;
    clock.now = 150;
    fed.render.SetMediaClock(&clock);
    fed.render.Play();
    fed.push(0, 1, kRate);  // one second
    fed.fill(stereoBytes(100));
    EXPECT_EQ(fed.render.AudioPosition(), 100);
    EXPECT_EQ(fed.render.GetAudioLag(), 50);

    // An empty queue moves nothing: the lag the file sees grows.
    FedRender dry;
    dry.render.SetMediaClock(&clock);
    dry.render.Play();
    uint32_t delivered = 1;
    dry.fill(stereoBytes(10), &delivered);
    EXPECT_EQ(delivered, 0u);
    EXPECT_EQ(dry.render.Breaks(), 1);
    EXPECT_EQ(dry.render.AudioPosition(), 0);
}

TEST(AudioRender, APausedRenderHandsOutTheRestOfItsFrameThenSilence)
{
    FedRender fed;
    fed.render.Play();
    fed.push(0, 2, kRate / 10);  // two 100 ms frames
    fed.fill(stereoBytes(40));
    fed.render.Pause();
    EXPECT_FALSE(fed.render.IsActive());

    uint32_t delivered = 0;
    std::vector<int16_t> out = fed.fill(stereoBytes(100), &delivered);
    EXPECT_EQ(delivered, stereoBytes(60)) << "the rest of the first frame";
    EXPECT_EQ(out[0], 40);
    const int32_t nones = fed.render.Nones();
    out = fed.fill(stereoBytes(100), &delivered);
    EXPECT_EQ(delivered, 0u);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(fed.render.Nones(), nones + 1);
    EXPECT_EQ(fed.queue.Count(), 1) << "the second frame waits for play";
}

TEST(AudioRender, AtDoubleSpeedAFrameLastsHalfAsLong)
{
    FedRender fed;
    fed.render.SetSpeed(2.0);
    fed.render.Play();
    fed.push(0, 1, 1024);
    uint32_t delivered = 0;
    fed.fill(stereoBytes(1000), &delivered);
    const uint32_t samples = delivered / 4;
    EXPECT_GE(samples, 448u);
    EXPECT_LE(samples, 576u) << "about 512 of 1024";
}

TEST(AudioRender, FramesBeforeTheSeekMarkerAreDiscardedAndAlignmentDropsTheFirstEarlyFrame)
{
    FedRender fed;
    TestOwner owner;
    TestClock clock;
    fed.render.SetOwner(&owner);
    fed.render.Open(AV_SAMPLE_FMT_S16, 0, 2, kRate);  // a local file with video: start alignment
    fed.render.SetMediaClock(&clock);
    fed.render.Play();
    fed.push(0, 5, kRate / 10);  // old sound, before the seek
    fed.render.Seek(5000);
    EXPECT_TRUE(fed.render.IsActive());
    EXPECT_FALSE(fed.render.IsSeekDone());
    fed.queue.Push(CMediaSample::controlMarker(true, CONTROL_SEEK, 5000));
    clock.now = 5000;
    fed.push(5000 * kRate / 1000, 3, kRate / 10);  // 5000, 5100 and 5200 ms

    const std::vector<int16_t> out = fed.fill(stereoBytes(50));
    EXPECT_TRUE(fed.render.IsSeekDone());
    EXPECT_EQ(out[0], 5100) << "5000 starts less than 40 ms after the clock and is dropped";
    EXPECT_EQ(fed.render.Drops(), 0) << "alignment drops are not counted";
}

TEST(AudioRender, WithoutAlignmentTheFirstFrameAfterTheSeekPlaysAndThePositionJumps)
{
    FedRender fed;
    fed.render.Play();
    fed.render.Seek(2000);
    fed.queue.Push(CMediaSample::endMarker(0));  // an end during a seek is ignored
    fed.queue.Push(CMediaSample::controlMarker(true, CONTROL_SEEK, 2000));
    fed.push(2000 * kRate / 1000, 1, kRate / 10);
    const std::vector<int16_t> out = fed.fill(stereoBytes(10));
    EXPECT_FALSE(fed.render.IsEndOfStream());
    EXPECT_EQ(out[0], 2000);
    EXPECT_EQ(fed.render.AudioPosition(), 2010);
}

TEST(AudioRender, TheEndMarkerEndsTheStreamWithItsCode)
{
    FedRender fed;
    fed.render.Play();
    fed.push(0, 1, kRate / 10);
    fed.queue.Push(CMediaSample::endMarker(-5));
    uint32_t delivered = 0;
    bool ended = false;
    std::vector<uint8_t> out(stereoBytes(200));
    delivered = fed.render.FillBuffer(out.data(), static_cast<uint32_t>(out.size()), &ended);
    EXPECT_EQ(delivered, stereoBytes(100));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(fed.render.IsEndOfStream());
    EXPECT_EQ(fed.render.GetEndCode(), -5);
    EXPECT_FALSE(fed.render.IsActive());
}

TEST(AudioRender, AFrameWithoutTimeStampFollowsThePreviousOneAndLeavesThePositionAlone)
{
    FedRender fed;
    fed.render.Play();
    fed.push(0, 1, kRate / 10);
    fed.fill(stereoBytes(100));
    EXPECT_EQ(fed.render.AudioPosition(), 100);
    fed.queue.Push(audioSample(makeFrame(kRate / 10, kRate / 10, 2, {}, false)));
    fed.fill(stereoBytes(50));
    EXPECT_EQ(fed.render.AudioPosition(), 100) << "no audio clock, no new position";
    EXPECT_EQ(fed.render.GetLatestEnd(), 200) << "it starts where the first one ended";
}

TEST(AudioRender, AStreamFormatChangeHalfwayThroughAFrameConvertsItsRest)
{
    FedRender fed;
    fed.render.Play();
    fed.push(0, 1, kRate / 10);  // 100 ms at 48 kHz
    uint32_t delivered = 0;
    fed.fill(stereoBytes(50), &delivered);
    ASSERT_EQ(delivered, stereoBytes(50));

    fed.render.SetTargetFormat(AV_SAMPLE_FMT_S16, 0, 2, 24000);
    std::vector<int16_t> rest(24000 / 10 * 2 * 2);
    bool ended = false;
    delivered = fed.render.FillBuffer(reinterpret_cast<uint8_t*>(rest.data()), static_cast<uint32_t>(rest.size() * 2),
                                      &ended);
    // 50 ms at 24 kHz are 1200 sample frames; the resampler keeps a few back.
    EXPECT_GE(delivered / 4, 1100u);
    EXPECT_LE(delivered / 4, 1200u);
}

TEST(AudioRender, StatisticsShowTheSoundLinesInOrder)
{
    FedRender fed;
    fed.render.Play();
    fed.push(0, 2, kRate / 10);
    fed.fill(stereoBytes(10));
    fed.render.SetVolume(80);
    fed.render.SetMute(true);
    fed.render.SetDevice(L"Speakers", 3);
    fed.render.SetChannelMapText(L"AMapRelation    = 10000000");
    const std::wstring text = fed.render.GetStatistics(4096);
    const std::wstring expected = L"CurrentPts      = 0/100\r\n"
                                  L"DemuxData       = 4096(byte)\r\n"
                                  L"AudioQueue      = 1/2147483647  100(ms)\r\n"
                                  L"Play/Decode     = 1/1\r\n"
                                  L"PlayStatus      = Playing\r\n"
                                  L"EndOfStream     = false\r\n"
                                  L"Drop/Break/None = 0/0/0\r\n"
                                  L"Seeking         = false(0)\r\n"
                                  L"Volume/Muted    = 80/1\r\n"
                                  L"AudioDevice     = Speakers:3\r\n"
                                  L"AudioMixerDrop  = 0\r\n"
                                  L"AMapRelation    = 10000000";
    EXPECT_EQ(text, expected);

    CAudioRender unqueued;
    EXPECT_TRUE(unqueued.GetStatistics(0).empty());
}

TEST(AudioRender, CloseEndsTheStreamAndKeepsVolumeAndMute)
{
    FedRender fed;
    fed.render.SetVolume(30);
    fed.render.SetMute(true);
    fed.render.Play();
    fed.render.Close();
    EXPECT_TRUE(fed.render.IsEndOfStream());
    EXPECT_EQ(fed.render.PlayState(), PS_CLOSING);
    EXPECT_EQ(fed.render.GetVolume(), 30);
    EXPECT_TRUE(fed.render.IsMuted());
    EXPECT_FALSE(fed.render.HasQueuedAudio()) << "the queue reference is cleared";
}
