#pragma once
// Shared by the playback tests: decoded sound frames made in memory, a media
// clock the test sets, an owner that answers the start-alignment questions,
// and a render fed from its own queue.
#include "engine/CClock.h"
#include "interfaces/AudioDeviceInfo.h"
#include "playback/CAudioRender.h"
#include "playback/IAudioRenderOwner.h"
#include "sources/CMediaSample.h"
#include "sources/CQueue.h"

#include "support/OvWaitUntil.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <string>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

namespace PlaybackTest {

constexpr int kRate = 48000;

// Sample value of a media time: the millisecond it belongs to, so a test can
// read off which part of the sound came out.
inline int16_t msValue(int64_t sample, int rate = kRate)
{
    return static_cast<int16_t>((sample * 1000 / rate) % 30000);
}

using SampleFn = std::function<int16_t(int64_t sample, int channel)>;

// Signed 16-bit interleaved frame of samples starting at sample first (its
// time stamp, unless stamped is false).
inline AVFrame* makeFrame(int64_t first, int samples, int channels = 2, const SampleFn& value = {},
                          bool stamped = true, int rate = kRate)
{
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = rate;
    frame->nb_samples = samples;
    av_channel_layout_default(&frame->ch_layout, channels);
    av_frame_get_buffer(frame, 0);
    auto* data = reinterpret_cast<int16_t*>(frame->data[0]);
    for (int k = 0; k < samples; ++k)
        for (int c = 0; c < channels; ++c)
            data[k * channels + c] = value ? value(first + k, c) : msValue(first + k, rate);
    frame->pts = stamped ? first : AV_NOPTS_VALUE;
    return frame;
}

inline SamplePtr audioSample(AVFrame* frame)
{
    const int64_t position = frame->pts == AV_NOPTS_VALUE ? 0 : frame->pts * 1000 / frame->sample_rate;
    const int64_t duration = static_cast<int64_t>(frame->nb_samples) * 1000 / frame->sample_rate;
    SamplePtr sample = CMediaSample::fromFrame(frame, SAMPLE_AUDIO);  // takes the frame's references
    sample->position = position;
    sample->duration = duration;
    av_frame_free(&frame);
    return sample;
}

// A media clock held where the test puts it.
class TestClock : public CClock {
public:
    int64_t GetTime(bool) override { return now.load(); }
    std::atomic<int64_t> now{0};
};

class TestOwner : public IAudioRenderOwner {
public:
    bool HasVideoStream() override { return video; }
    bool IsSync() override { return sync; }
    bool video = true;
    bool sync = true;
};

// A render reading its own unbounded queue, opened for stereo 48 kHz
// signed 16-bit input and converting to the same format.
struct FedRender {
    explicit FedRender(int channels = 2, int rate = kRate)
    {
        queue.Init("AudioRenderInput", CQueue::kUnbounded);
        queue.Start();
        render.SetQueue(&queue);
        render.Open(AV_SAMPLE_FMT_S16, 0, channels, rate);
        render.SetTargetFormat(AV_SAMPLE_FMT_S16, 0, channels, rate);
    }
    // Frames of frameSamples each, from sample first on.
    void push(int64_t first, int frames, int frameSamples, const SampleFn& value = {}, int channels = 2)
    {
        for (int f = 0; f < frames; ++f)
            queue.Push(audioSample(makeFrame(first + static_cast<int64_t>(f) * frameSamples, frameSamples,
                                             channels, value)));
    }
    // Fills bytes and answers the samples of the result.
    std::vector<int16_t> fill(uint32_t bytes, uint32_t* delivered = nullptr)
    {
        std::vector<int16_t> out(bytes / 2);
        bool ended = false;
        const uint32_t got = render.FillBuffer(reinterpret_cast<uint8_t*>(out.data()), bytes, &ended);
        if (delivered)
            *delivered = got;
        return out;
    }

    CQueue queue;
    CAudioRender render;
};

// Bytes of ms milliseconds of stereo 48 kHz signed 16-bit sound.
constexpr uint32_t stereoBytes(int64_t ms)
{
    return static_cast<uint32_t>(ms * kRate / 1000 * 4);
}

using OvTest::waitUntil;

// The format fields of a stereo 48 kHz signed 16-bit device.
inline void expectStereo48kFormat(const AudioDeviceInfo& info)
{
    EXPECT_EQ(info.formatTag, 1);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplesPerSecond, 48000u);
    EXPECT_EQ(info.averageBytesPerSecond, 192000u);
    EXPECT_EQ(info.blockAlign, 4);
    EXPECT_EQ(info.bitsPerSample, 16);
}

// SDL audio on a chosen driver for the life of the object: "dummy" pulls in
// real time and discards; "disk" writes what the device plays to a file.
class SdlAudio {
public:
    explicit SdlAudio(const char* driver, const std::string& diskFile = {}, int diskDelayMs = 5)
    {
        setenv("SDL_AUDIODRIVER", driver, 1);
        if (!diskFile.empty()) {
            setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
            setenv("SDL_DISKAUDIODELAY", std::to_string(diskDelayMs).c_str(), 1);
        }
        m_ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    ~SdlAudio()
    {
        if (m_ok)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

} // namespace PlaybackTest
