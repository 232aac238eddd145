// The SDL device sink on SDL's dummy and disk drivers: the format it asks
// for, what it reports, and what reaches the device.
#include "PlaybackTestSupport.h"

#include "comlite/OvBstr.h"
#include "interfaces/AudioDeviceInfo.h"
#include "playback/CSDLAudioRender.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace PlaybackTest;

namespace {
struct BufferCase {
    int32_t rate;
    int32_t channels;
    uint32_t bufferBytes;  // samples per callback x channels x 2
};

const BufferCase kBufferCases[] = {
    {48000, 2, 2048 * 4},
    {44100, 2, 2048 * 4},
    {8000, 2, 512 * 4},
    {96000, 1, 4096 * 2},
    {11025, 2, 512 * 4},
};

struct LayoutCase {
    int64_t requested;
    int32_t channels;
    int64_t opened;
};

const LayoutCase kLayoutCases[] = {
    {0, 6, AV_CH_LAYOUT_5POINT1_BACK},  // FFmpeg's default 5.1
    {AV_CH_STEREO_LEFT | AV_CH_STEREO_RIGHT, 2, AV_CH_STEREO_LEFT | AV_CH_STEREO_RIGHT},
    {AV_CH_LAYOUT_STEREO | AV_CH_STEREO_LEFT | AV_CH_STEREO_RIGHT, 2, AV_CH_LAYOUT_STEREO},
    {AV_CH_LAYOUT_STEREO, 1, AV_CH_LAYOUT_MONO},
};

// Writes a constant into every sample it is asked for.
void constantSound(void* userData, uint8_t* buffer, int length)
{
    auto* calls = static_cast<std::atomic<int>*>(userData);
    auto* samples = reinterpret_cast<int16_t*>(buffer);
    for (int k = 0; k < length / 2; ++k)
        samples[k] = 1000;
    calls->fetch_add(1);
}

bool waitForCalls(const std::atomic<int>& calls, int wanted)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (calls.load() < wanted && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return calls.load() >= wanted;
}

// Plays the constant through the disk driver at the volume; answers what reached the device.
std::vector<int16_t> playedAtVolume(int32_t volume)
{
    QTemporaryDir folder;
    const std::string file = folder.filePath(QStringLiteral("out.raw")).toStdString();
    std::atomic<int> calls{0};
    {
        SdlAudio audio("disk", file);
        EXPECT_TRUE(audio.ok());
        CSDLAudioRender sink;
        EXPECT_TRUE(sink.Open(nullptr, 0, 2, 48000, &constantSound, &calls));
        sink.SetVolume(volume);
        sink.Play();
        EXPECT_TRUE(waitForCalls(calls, 3));
        sink.Close();
    }
    QFile raw(QString::fromStdString(file));
    EXPECT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    std::vector<int16_t> samples(static_cast<size_t>(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}
} // namespace

class SinkBuffer : public ::testing::TestWithParam<BufferCase> {};

TEST_P(SinkBuffer, AsksForAboutAFifteenthOfASecondAsAPowerOfTwo)
{
    SdlAudio audio("dummy");
    ASSERT_TRUE(audio.ok());
    const BufferCase& c = GetParam();
    CSDLAudioRender sink;
    ASSERT_TRUE(sink.Open(nullptr, 0, c.channels, c.rate, nullptr, nullptr));
    EXPECT_EQ(sink.DeviceBufferSize(), c.bufferBytes);
    EXPECT_EQ(sink.SampleRate(), c.rate);
    sink.Close();
}

INSTANTIATE_TEST_SUITE_P(Rates, SinkBuffer, ::testing::ValuesIn(kBufferCases));

class SinkLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SinkLayout, KeepsALayoutOnlyWhenItMatchesTheChannelCount)
{
    SdlAudio audio("dummy");
    ASSERT_TRUE(audio.ok());
    const LayoutCase& c = GetParam();
    CSDLAudioRender sink;
    ASSERT_TRUE(sink.Open(nullptr, c.requested, c.channels, 48000, nullptr, nullptr));
    EXPECT_EQ(sink.ChannelLayout(), c.opened);
    EXPECT_EQ(sink.Channels(), c.channels);
    sink.Close();
}

INSTANTIATE_TEST_SUITE_P(Layouts, SinkLayout, ::testing::ValuesIn(kLayoutCases));

TEST(CSDLAudioRender, TheChannelVariableOverridesTheRequest)
{
    SdlAudio audio("dummy");
    ASSERT_TRUE(audio.ok());
    setenv("SDL_AUDIO_CHANNELS", "2", 1);
    CSDLAudioRender sink;
    const bool opened = sink.Open(nullptr, AV_CH_LAYOUT_7POINT1, 8, 48000, nullptr, nullptr);
    unsetenv("SDL_AUDIO_CHANNELS");
    ASSERT_TRUE(opened);
    EXPECT_EQ(sink.Channels(), 2);
    EXPECT_EQ(sink.ChannelLayout(), static_cast<int64_t>(AV_CH_LAYOUT_STEREO));
}

TEST(CSDLAudioRender, InfoDescribesTheOpenedFormat)
{
    SdlAudio audio("dummy");
    ASSERT_TRUE(audio.ok());
    CSDLAudioRender sink;
    AudioDeviceInfo info{};
    EXPECT_FALSE(sink.GetInfo(&info)) << "not opened";
    ASSERT_TRUE(sink.Open(L"System audio output device", 0, 2, 48000, nullptr, nullptr));
    info.isDefault = 7;
    ASSERT_TRUE(sink.GetInfo(&info));
    EXPECT_EQ(info.identifier, nullptr);
    ASSERT_NE(info.name, nullptr);
    EXPECT_EQ(std::wstring(info.name), L"System audio output device");
    SysFreeString(info.name);
    expectStereo48kFormat(info);
    EXPECT_EQ(info.extraSize, 40);
    EXPECT_EQ(info.isDefault, 7) << "left as it was";
}

TEST(CSDLAudioRender, RefusesWhatItCannotDo)
{
    SdlAudio audio("dummy");
    ASSERT_TRUE(audio.ok());
    CSDLAudioRender sink;
    const uint8_t bytes[8] = {};
    EXPECT_FALSE(sink.Write(bytes, sizeof bytes)) << "not opened";
    EXPECT_FALSE(sink.Open(nullptr, 0, 2, 0, nullptr, nullptr)) << "no rate";
    EXPECT_FALSE(sink.Open(nullptr, 0, 0, 48000, nullptr, nullptr)) << "no channels";
    EXPECT_FALSE(sink.Open(L"No such device", 0, 2, 48000, nullptr, nullptr));
    sink.Close();  // forgets the name; an unnamed open is the default device again
    ASSERT_TRUE(sink.Open(nullptr, 0, 2, 48000, nullptr, nullptr));
    EXPECT_FALSE(sink.Open(nullptr, 0, 2, 48000, nullptr, nullptr)) << "already open";
    EXPECT_TRUE(sink.Write(bytes, sizeof bytes)) << "queue mode";
    sink.Close();
    EXPECT_FALSE(sink.IsOpened());
    EXPECT_EQ(sink.GetVolume(), 100) << "closing resets the volume";
}

TEST(CSDLAudioRender, VolumeZeroSilencesTheDeviceAndOtherVolumesPassTheSoundUnchanged)
{
    const std::vector<int16_t> half = playedAtVolume(50);
    ASSERT_FALSE(half.empty());
    size_t sounding = 0;
    for (int16_t s : half) {
        EXPECT_TRUE(s == 0 || s == 1000) << s;
        sounding += s == 1000 ? 1 : 0;
        if (s != 0 && s != 1000)
            break;
    }
    EXPECT_GE(sounding, 2048u * 2) << "at least one pulled block reached the device";

    const std::vector<int16_t> silent = playedAtVolume(0);
    ASSERT_FALSE(silent.empty());
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](int16_t s) { return s == 0; }));
}
