// A capture with sound: the sound input opened beside the picture, both put
// on one clock and decoded as a file's picture and sound are. Without capture
// hardware the picture and sound come from lavfi generators set for tests;
// the real devices are tried when the system lists both.
#include "MediaTestSupport.h"

#include "sources/CaptureClock.h"
#include "sources/CaptureTestSources.h"
#include "sources/FFPlayer.h"

#include "process/OvAlsaCaptureDevices.h"
#include "process/OvV4l2Devices.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>

namespace CaptureSoundTesting {
using MediaTest::QueueRecorder;
using MediaTest::Seen;

struct PlayerDeleter {
    void operator()(FFPlayer* player) const
    {
        player->Close();
        player->Release();
    }
};
using PlayerPtr = std::unique_ptr<FFPlayer, PlayerDeleter>;

int64_t lastPosition(const std::vector<Seen>& seen, int64_t* first, int* frames)
{
    int64_t last = -1;
    *frames = 0;
    for (const Seen& s : seen) {
        if (!s.frame)
            continue;
        if (*frames == 0)
            *first = s.position;
        ++*frames;
        last = std::max(last, s.position);
    }
    return last;
}

// Plays the name for a while and checks that both picture and sound came,
// starting together and advancing together.
void expectPictureAndSoundInStep(const std::wstring& name, int32_t expectedRate)
{
    PlayerPtr player(new FFPlayer());
    ASSERT_TRUE(player->Open(name.c_str()));
    int32_t format = -1, width = 0, height = 0;
    float aspect = 0;
    ASSERT_TRUE(player->GetVideoFormat(&format, &width, &height, &aspect)) << "the picture is opened";
    int32_t sampleFormat = -1, channels = 0, rate = 0;
    int64_t layout = 0;
    ASSERT_TRUE(player->GetAudioFormat(&sampleFormat, &layout, &channels, &rate)) << "the sound is opened too";
    if (expectedRate > 0) {
        EXPECT_EQ(rate, expectedRate);
    }
    EXPECT_GT(channels, 0);

    QueueRecorder video(player->GetVideoQueue());
    QueueRecorder audio(player->GetAudioQueue());
    player->Play();
    auto reached = [](int64_t ms) {
        return [ms](const std::vector<Seen>& seen) {
            int64_t first = 0;
            int frames = 0;
            return lastPosition(seen, &first, &frames) >= ms;
        };
    };
    ASSERT_TRUE(video.waitFor(reached(1500))) << "pictures keep coming";
    ASSERT_TRUE(audio.waitFor(reached(1500))) << "sound keeps coming";
    // The pictures end here; the sound is then taken up to where they ended,
    // so that sound a loaded machine delivers late is not counted as a gap.
    // (Sound on another clock overshoots at once or never gets there.)
    video.stop();
    int64_t firstVideo = -1, firstAudio = -1;
    int videoFrames = 0, audioFrames = 0;
    const int64_t lastVideo = lastPosition(video.seen(), &firstVideo, &videoFrames);
    EXPECT_TRUE(audio.waitFor(reached(lastVideo - 200))) << "the sound reaches where the pictures ended";
    audio.stop();
    const int64_t lastAudio = lastPosition(audio.seen(), &firstAudio, &audioFrames);
    EXPECT_GE(videoFrames, 30);
    EXPECT_GE(audioFrames, 10);
    // Both count from the capture's first packet on one clock.
    EXPECT_LT(firstVideo, 300);
    EXPECT_LT(firstAudio, 300);
    EXPECT_GE(firstVideo, 0);
    EXPECT_GE(firstAudio, 0);
    // Both on one clock: the sound taken up to the pictures' end ends with them.
    EXPECT_NEAR(static_cast<double>(lastVideo), static_cast<double>(lastAudio), 400.0)
        << "video " << lastVideo << " ms, audio " << lastAudio << " ms";
}

class CaptureSoundTest : public ::testing::Test {
protected:
    void TearDown() override { CaptureTestSources::Clear(); }
};


TEST(CaptureClock, InputsOnTheirOwnClocksCountFromTheCapturesFirstPacket)
{
    // A V4L2 picture stamped in microseconds far from zero, an ALSA sound in
    // samples on another clock; the sound's first packet arrives 200 ms later.
    AVStream picture{};
    picture.time_base = {1, 1000000};
    picture.start_time = 7000000000;
    AVStream sound{};
    sound.time_base = {1, 48000};
    sound.start_time = 48000LL * 1700000000;
    CaptureClock clock;
    const int64_t origin = 5000000;
    struct Step {
        int input;
        AVStream* stream;
        int64_t pts;
        int64_t nowUs;
        int64_t expectedMs;  // from the stream's start, on the shared clock
    };
    const Step steps[] = {
        {0, &picture, picture.start_time, origin, 0},
        {1, &sound, sound.start_time, origin + 200000, 200},
        {0, &picture, picture.start_time + 40000, origin + 40000, 40},
        // Later packets keep their own spacing, whenever they arrive.
        {1, &sound, sound.start_time + 4800, origin + 900000, 300},
        {0, &picture, picture.start_time + 1000000, origin + 1300000, 1000},
    };
    for (const Step& step : steps) {
        AVPacket packet{};
        packet.pts = step.pts;
        packet.dts = step.pts;
        clock.Retime(step.input, &packet, step.stream, step.nowUs);
        const int64_t ms = av_rescale_q(packet.pts - step.stream->start_time, step.stream->time_base, {1, 1000});
        EXPECT_EQ(ms, step.expectedMs) << "input " << step.input << " pts " << step.pts;
        EXPECT_EQ(packet.dts, packet.pts);
    }
    AVPacket untimed{};
    untimed.pts = AV_NOPTS_VALUE;
    clock.Retime(0, &untimed, &picture, origin);
    EXPECT_EQ(untimed.pts, AV_NOPTS_VALUE) << "a packet without a time is left alone";
}

TEST_F(CaptureSoundTest, DeviceNameWithSoundGivesPictureAndSoundOnOneClock)
{
    // Generators paced like devices: the sound starts far from the picture's zero.
    CaptureTestSources::Use("testsrc=size=160x120:rate=25,realtime",
                            "sine=frequency=440:sample_rate=48000,asetpts=PTS+100/TB,arealtime");
    expectPictureAndSoundInStep(L"DEVICE:video=Test Card:audio=Test Microphone", 48000);
}

TEST_F(CaptureSoundTest, SoundThatCannotOpenLeavesThePictureAlone)
{
    CaptureTestSources::Use("testsrc=size=160x120:rate=25,realtime", "nosuchfilter");
    PlayerPtr player(new FFPlayer());
    ASSERT_TRUE(player->Open(L"DEVICE:video=Test Card:audio=Test Microphone"));
    EXPECT_TRUE(player->GetVideoFormat(nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(player->GetAudioFormat(nullptr, nullptr, nullptr, nullptr));
}

TEST_F(CaptureSoundTest, UnlistedSoundDeviceIsNotHandedToAlsa)
{
    // Without test sources the name must be a listed ALSA capture device.
    PlayerPtr player(new FFPlayer());
    EXPECT_FALSE(player->Open(L"DEVICE:audio=/dev/snd/pcmC0D0c"));
    EXPECT_FALSE(player->Open(L"DEVICE:audio=default"));
}

TEST_F(CaptureSoundTest, RealCaptureCardGivesPictureAndSound)
{
    const QList<OvCaptureDeviceInfo> cameras = OvV4l2Devices::list();
    const QList<OvCaptureDeviceInfo> microphones = OvAlsaCaptureDevices::list();
    if (cameras.isEmpty() || microphones.isEmpty())
        GTEST_SKIP() << "needs a V4L2 capture device (e.g. v4l2loopback: " << cameras.size()
                     << " found) and an ALSA capture device (" << microphones.size() << " found)";
    const QString name = QStringLiteral("DEVICE:video=%1:audio=%2").arg(cameras.first().path, microphones.first().path);
    expectPictureAndSoundInStep(name.toStdWString(), 0);
}
} // namespace CaptureSoundTesting
