// The audio mixer on SDL's dummy driver with a clock the test moves: device
// list, output streams, bindings, the idle stream, stalled devices, levels,
// frame-stepped mixing and the player object's way to the mixer.
#include "PlaybackTestSupport.h"

#include "support/OvRecordingVideoRender.h"
#include "comlite/OvBstr.h"
#include "engine/CProgramListRender.h"
#include "engine/CVideoPlayerCOM.h"
#include "playback/CAudioMixer.h"
#include "playback/CSDLAudioRender.h"
#include "playback/PlaybackRegistration.h"
#include "systemvolume/AlsaMixerBackend.h"

#include <gtest/gtest.h>

#include <thread>

using namespace PlaybackTest;

namespace {
constexpr const wchar_t* kDummyDevice = L"System audio output device";
constexpr int kFrame40ms = kRate / 25;

float kIdentityWeights[32][32] = {};

const float (*identity())[32]
{
    kIdentityWeights[0][0] = 1.0f;
    kIdentityWeights[1][1] = 1.0f;
    return kIdentityWeights;
}

IOrvaneMedia* fileKey(const void* object)
{
    return reinterpret_cast<IOrvaneMedia*>(const_cast<void*>(object));
}

// A mixer on the dummy driver whose clock stands still until the test moves it.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_audio.ok());
        mixer = new CAudioMixer([this] { return clock.load(); });
        ASSERT_TRUE(mixer->Open());
    }
    void TearDown() override
    {
        mixer->Close();
        mixer->Release();
    }
    // One round trip through the mixer thread: everything posted before has run.
    void settle()
    {
        int32_t count = 0;
        ASSERT_EQ(mixer->GetOutputStreamCount(&count), 0);
    }

    SdlAudio m_audio{"dummy"};
    std::atomic<int64_t> clock{1000000};
    CAudioMixer* mixer = nullptr;
};

std::wstring text(BSTR value)
{
    return value ? std::wstring(value) : std::wstring();
}
} // namespace

TEST_F(MixerTest, DevicesAreListedFromSdlWithTheFirstAsDefault)
{
    int32_t count = 0;
    ASSERT_EQ(mixer->GetDeviceCount(&count), 0);
    ASSERT_EQ(count, 1);
    for (int32_t device : {0, -1}) {
        AudioDeviceInfo info{};
        ASSERT_EQ(mixer->GetDeviceInfo(device, &info), 0) << device;
        EXPECT_EQ(text(info.name), kDummyDevice);
        EXPECT_EQ(text(info.identifier), kDummyDevice);
        expectStereo48kFormat(info);
        EXPECT_EQ(info.isDefault, 1);
        SysFreeString(info.name);
        SysFreeString(info.identifier);
    }
    AudioDeviceInfo info{};
    EXPECT_EQ(mixer->GetDeviceInfo(1, &info), 1);
    EXPECT_EQ(mixer->GetDeviceInfo(-2, &info), 1);
    EXPECT_EQ(mixer->GetDeviceInfo(0, nullptr), 1);
}

TEST_F(MixerTest, TheDeviceListCanBeReadWhileItIsListedAgain)
{
    std::atomic<bool> stop{false};
    std::thread lister([&] {
        int32_t count = 0;
        while (!stop.load())
            mixer->GetDeviceCount(&count);
    });
    int read = 0;
    for (int k = 0; k < 3000; ++k) {
        AudioDeviceInfo info{};
        if (mixer->GetDeviceInfo(0, &info) != 0)
            continue;  // between two lists
        ++read;
        EXPECT_EQ(text(info.name), kDummyDevice);
        SysFreeString(info.name);
        SysFreeString(info.identifier);
    }
    stop.store(true);
    lister.join();
    EXPECT_GT(read, 0);
}

TEST_F(MixerTest, TheDefaultDeviceOpensUnderItsListedName)
{
    ASSERT_EQ(mixer->OutputStreamOpen(-1), 0);
    int32_t count = 0;
    ASSERT_EQ(mixer->GetOutputStreamCount(&count), 0);
    EXPECT_EQ(count, 1) << "the idle stream is not counted";
    AUDIO_OUTPUT_STREAM_INFO info{};
    ASSERT_EQ(mixer->GetOutputStreamInfo(-1, &info), 0);
    EXPECT_EQ(text(info.name), kDummyDevice);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(mixer->GetOutputStreamInfo(0, &info), 1) << "no stream was opened for device 0";
    EXPECT_EQ(mixer->GetOutputStreamInfo(-2, &info), 1) << "the idle stream is not the host's";
    EXPECT_EQ(mixer->OutputStreamClose(-1), 0);
    ASSERT_EQ(mixer->GetOutputStreamCount(&count), 0);
    EXPECT_EQ(count, 0);
}

// The device starts once the mixer has let go of its streams; a stream closed
// in the mixer call that opened it never starts.
TEST_F(MixerTest, ANewStreamsDevicePlaysOnceRegisteredAndOneClosedAtOnceStaysClosed)
{
    ASSERT_EQ(mixer->callAndWait([&] {
        EXPECT_EQ(mixer->OutputStreamOpen(0), 0);
        EXPECT_EQ(mixer->OutputStreamClose(0), 0);
        return S_OK;
    }, "test"), S_OK);
    int32_t count = -1;
    ASSERT_EQ(mixer->GetOutputStreamCount(&count), 0);
    EXPECT_EQ(count, 0);

    ASSERT_EQ(mixer->OutputStreamOpen(0), 0);
    auto* sink = dynamic_cast<CSDLAudioRender*>(mixer->OutputSink(0));
    ASSERT_NE(sink, nullptr);
    EXPECT_TRUE(waitUntil([&] { return SDL_GetAudioDeviceStatus(sink->DeviceId()) == SDL_AUDIO_PLAYING; }));
    EXPECT_EQ(mixer->OutputStreamClose(0), 0);
}

TEST_F(MixerTest, ChannelRequestsAreCappedAtEightAndUnknownDevicesRefused)
{
    ASSERT_EQ(mixer->OutputStreamOpenWithChannels(0, 12), 0);
    AUDIO_OUTPUT_STREAM_INFO info{};
    ASSERT_EQ(mixer->GetOutputStreamInfo(0, &info), 0);
    EXPECT_EQ(info.channels, 8);
    EXPECT_EQ(mixer->OutputStreamClose(0), 0);
    EXPECT_EQ(mixer->OutputStreamOpenWithChannels(0, 0), 1);
    EXPECT_EQ(mixer->OutputStreamOpen(3), 1);
    int32_t count = -1;
    ASSERT_EQ(mixer->GetOutputStreamCount(&count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(MixerTest, AnUnboundFileIsTakenFortyMillisecondsEveryFortyMilliseconds)
{
    FedRender fed;
    fed.render.Play();
    fed.push(0, 50, kFrame40ms);
    ASSERT_TRUE(mixer->InputStreamOpen(fileKey(&fed), &fed.render));
    settle();
    settle();
    EXPECT_EQ(fed.render.AudioPosition(), 0) << "the clock has not moved";
    EXPECT_EQ(fed.render.DeviceIndex(), 0);
    EXPECT_TRUE(fed.render.DeviceName().empty());

    clock += 40;
    EXPECT_TRUE(waitUntil([&] { return fed.render.AudioPosition() == 40; }));
    clock += 120;  // a late cycle is made up, one pull per cycle
    EXPECT_TRUE(waitUntil([&] { return fed.render.AudioPosition() == 160; }));
    settle();
    settle();
    EXPECT_EQ(fed.render.AudioPosition(), 160);
    EXPECT_TRUE(mixer->InputStreamClose(fileKey(&fed)));
    EXPECT_FALSE(mixer->InputStreamClose(fileKey(&fed)));
}

TEST_F(MixerTest, BindingRoutesAFileToAStreamAndShowsTheChannelMap)
{
    ASSERT_EQ(mixer->OutputStreamOpen(0), 0);
    FedRender fed;
    ASSERT_TRUE(mixer->InputStreamOpen(fileKey(&fed), &fed.render));
    EXPECT_EQ(mixer->InputBindOutputStream(fileKey(&fed), 0, nullptr), 1);
    ASSERT_EQ(mixer->InputBindOutputStream(fileKey(&fed), 0, identity()), 0);
    settle();
    EXPECT_EQ(fed.render.DeviceName(), kDummyDevice);
    EXPECT_EQ(fed.render.DeviceIndex(), 0);
    const std::wstring zeros = L"\r\n                  00000000";
    std::wstring expected = L"AMapRelation    = 10000000\r\n                  01000000";
    for (int k = 0; k < 6; ++k)
        expected += zeros;
    EXPECT_EQ(fed.render.ChannelMapText(), expected);

    // Binding to a device without a stream, or a file without a binding, changes nothing.
    ASSERT_EQ(mixer->InputBindOutputStream(fileKey(&fed), 4, identity()), 0);
    ASSERT_EQ(mixer->InputBindOutputStream(fileKey(&expected), 0, identity()), 0);
    settle();
    EXPECT_EQ(fed.render.DeviceIndex(), 0);

    EXPECT_EQ(mixer->InputCancelBind(fileKey(&fed)), 0);
    settle();
    EXPECT_EQ(fed.render.DeviceIndex(), -2);
    EXPECT_TRUE(fed.render.DeviceName().empty());
    EXPECT_EQ(fed.render.ChannelMapText(), expected) << "the map text stays";
    EXPECT_EQ(mixer->InputCancelBind(fileKey(&expected)), 0) << "posted calls answer 0";
    EXPECT_TRUE(mixer->InputStreamClose(fileKey(&fed)));
}

TEST_F(MixerTest, ClosingAStreamLeavesItsFilesToTheIdleStream)
{
    ASSERT_EQ(mixer->OutputStreamOpen(0), 0);
    FedRender fed;
    fed.render.Play();
    ASSERT_TRUE(mixer->InputStreamOpen(fileKey(&fed), &fed.render));
    ASSERT_EQ(mixer->InputBindOutputStream(fileKey(&fed), 0, identity()), 0);
    settle();
    ASSERT_EQ(fed.render.DeviceIndex(), 0);
    ASSERT_EQ(mixer->OutputStreamClose(0), 0);
    EXPECT_EQ(fed.render.DeviceIndex(), -2);
    EXPECT_TRUE(fed.render.DeviceName().empty());

    const int64_t before = fed.render.AudioPosition();
    fed.push(kFrame40ms * 1000, 10, kFrame40ms);  // from 40 s on
    clock += 80;
    EXPECT_TRUE(waitUntil([&] { return fed.render.AudioPosition() > before; }))
        << "the file is still taken at the real-time pace";
    EXPECT_TRUE(mixer->InputStreamClose(fileKey(&fed)));
}

TEST_F(MixerTest, LevelsShowWhatTheDevicePlays)
{
    ASSERT_EQ(mixer->OutputStreamOpen(0), 0);
    FedRender fed;
    fed.render.Play();
    fed.push(0, 100, kFrame40ms, [](int64_t sample, int) { return static_cast<int16_t>((sample / 24) % 2 ? 32767 : -32767); });
    ASSERT_TRUE(mixer->InputStreamOpen(fileKey(&fed), &fed.render));
    ASSERT_EQ(mixer->InputBindOutputStream(fileKey(&fed), 0, identity()), 0);
    int16_t levels[2] = {0, 0};
    EXPECT_TRUE(waitUntil([&] {
        mixer->GetOutputLevels(0, levels);
        return levels[0] >= 89 && levels[1] >= 89;
    })) << levels[0] << " " << levels[1];
    EXPECT_LE(levels[0], 90);

    fed.render.Pause();
    EXPECT_TRUE(waitUntil([&] {
        mixer->GetOutputLevels(0, levels);
        return levels[0] == 0 && levels[1] == 0;
    })) << "silence after the ramp";

    EXPECT_EQ(mixer->GetOutputLevels(14, levels), 0);
    EXPECT_EQ(mixer->GetOutputLevels(-1, levels), 0);
    EXPECT_EQ(mixer->GetOutputLevels(15, levels), 1);
    EXPECT_EQ(mixer->GetOutputLevels(-2, levels), 1);
    EXPECT_EQ(mixer->GetOutputLevels(0, nullptr), 1);
    EXPECT_TRUE(mixer->InputStreamClose(fileKey(&fed)));
}

TEST_F(MixerTest, AStalledDeviceHasItsFilesTakenAndMarkedUntilItPullsAgain)
{
    ASSERT_EQ(mixer->OutputStreamOpen(0), 0);
    FedRender fed;
    fed.render.Play();
    fed.push(0, 100, kFrame40ms);
    ASSERT_TRUE(mixer->InputStreamOpen(fileKey(&fed), &fed.render));
    ASSERT_EQ(mixer->InputBindOutputStream(fileKey(&fed), 0, identity()), 0);
    auto* sink = dynamic_cast<CSDLAudioRender*>(mixer->OutputSink(0));
    ASSERT_NE(sink, nullptr);
    // The stream's registration stamps its last pull, and starting its
    // device takes SDL's device lock: both before the test holds that lock
    // and moves the clock.
    settle();
    ASSERT_TRUE(waitUntil([&] { return SDL_GetAudioDeviceStatus(sink->DeviceId()) == SDL_AUDIO_PLAYING; }));

    SDL_LockAudioDevice(sink->DeviceId());  // the device stops pulling
    clock += 11000;
    const bool drained = waitUntil([&] { return fed.render.MixerDrop() && fed.queue.Count() == 0; });
    const std::wstring statistics = fed.render.GetStatistics(0);
    SDL_UnlockAudioDevice(sink->DeviceId());
    EXPECT_TRUE(drained);
    EXPECT_NE(statistics.find(L"AudioMixerDrop  = 1\r\n"), std::wstring::npos);

    EXPECT_TRUE(waitUntil([&] { return !fed.render.MixerDrop(); })) << "the mark clears when the device pulls";
    EXPECT_TRUE(mixer->InputStreamClose(fileKey(&fed)));
}

TEST_F(MixerTest, FrameSteppedMixingWaitsForLateSoundOnlySoLongAndSaysSo)
{
    ASSERT_EQ(mixer->OutputStreamOpen(0), 0);
    FedRender fed;
    fed.render.Play();  // bound, playing, and its decoder never delivers
    ASSERT_TRUE(mixer->InputStreamOpen(fileKey(&fed), &fed.render));
    ASSERT_EQ(mixer->InputBindOutputStream(fileKey(&fed), 0, identity()), 0);
    mixer->StartEncode(CAudioMixer::ENCODE_FRAME_STEPPED, 0);
    EXPECT_TRUE(mixer->IsEncoding());
    auto logged = [&] {
        for (const std::string& line : mixer->LogLines())
            if (line.find("frame-stepped mix") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(waitUntil(logged));
    settle();  // calls waiting for the mixer thread still get through
    mixer->EndEncode(CAudioMixer::ENCODE_FRAME_STEPPED);
    EXPECT_FALSE(mixer->IsEncoding());
    EXPECT_TRUE(mixer->InputStreamClose(fileKey(&fed)));
}

TEST_F(MixerTest, TheLogKeepsTheNewestHundredLinesWithTheMixersPrefix)
{
    for (int k = 0; k < 150; ++k)
        mixer->Play();
    const std::vector<std::string> lines = mixer->LogLines();
    EXPECT_EQ(lines.size(), 100u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("] [TID="), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("CAudioMixer::Play"), std::string::npos);
}

TEST(MixerOnThePlayerObject, GetAudioMixerAndSetVolumeReachThePlaybackParts)
{
    SdlAudio audio("dummy");
    RegisterPlaybackParts();
    CVideoPlayerCOM* player = CVideoPlayerCOM::CreateObject();
    ASSERT_NE(player, nullptr);
    IVideoPlayerCOM* com = player;
    IOrvaneAudioMixer* mixer = reinterpret_cast<IOrvaneAudioMixer*>(1);
    EXPECT_EQ(com->GetAudioMixer(&mixer), S_OK);
    EXPECT_EQ(mixer, nullptr) << "the mixer starts with the render thread";

    ASSERT_TRUE(player->Engine()->AttachRenderThread(std::make_shared<OvRecordingVideoRender>()));
    player->Engine()->PrepareRenderThread();
    ASSERT_EQ(com->GetAudioMixer(&mixer), S_OK);
    ASSERT_NE(mixer, nullptr);
    int32_t count = 0;
    EXPECT_EQ(mixer->GetDeviceCount(&count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(mixer->OutputStreamOpen(0), 0);
    EXPECT_EQ(mixer->OutputStreamClose(0), 0);

    if (!AlsaMixerBackend::HasSoundCard()) {
        EXPECT_EQ(com->SetVolume(50), E_FAIL) << "no sound card: the failure is reported";
    }
    player->Engine()->DetachRenderThread();
    com->Release();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the player object set SDL audio up for the process
}
