#pragma once
// One opened sound-device stream of the mixer (or the idle stream, which has
// no device): its sink, format, per-channel limiter state, the bindings mixed
// into it and the lock a device pull holds while it mixes.
#include "comlite/OvComTypes.h"
#include "playback/AudioDeviceList.h"
#include "playback/AudioInputBinding.h"
#include "playback/IAudioRender.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CAudioMixer;

class AudioOutputStream {
public:
    static constexpr int32_t kDefaultDevice = -1;
    static constexpr int32_t kIdleDevice = -2;
    static constexpr int kMaxChannels = AudioInputBinding::kMaxChannels;

    AudioOutputStream(CAudioMixer* owner, int32_t deviceIndex);
    // Closes the sink when one is still open.
    ~AudioOutputStream();

    bool IsIdle() const { return deviceIndex == kIdleDevice; }
    // The stream's name text handed to the host (owned by the stream).
    BSTR NameText() const { return m_nameText; }
    void SetDescriptor(const AudioDeviceRecord& descriptor);
    const AudioDeviceRecord& Descriptor() const { return m_descriptor; }
    int32_t Channels() const { return m_descriptor.channels; }
    int32_t SampleRate() const { return static_cast<int32_t>(m_descriptor.samplesPerSecond); }

    CAudioMixer* const owner;
    int32_t deviceIndex;
    std::unique_ptr<IAudioRender> sink;
    double limiterGain[kMaxChannels];
    int32_t lastSample[kMaxChannels] = {};
    std::vector<AudioInputBinding*> inputs;
    std::mutex lock;
    float volume = 1.0f;
    bool muted = false;
    uint32_t deviceBufferSize = 0;
    std::vector<uint8_t> scratch;
    // Idle stream: the time its inputs are next pulled (mixer clock, ms).
    int64_t idleDueTime = 0;
    bool idlePaced = false;
    // When the device last pulled (mixer clock, ms).
    std::atomic<int64_t> lastPullTime{0};
    // More active inputs than one pass takes were reported (until they drop back).
    bool overLimitLogged = false;
    // Of the streams open on one device only this one feeds the device's
    // encoders, so that they take one stream's blocks under one lock. Set
    // under this stream's lock, or once its device pulls no more.
    bool feedsEncoders = false;

    AudioOutputStream(const AudioOutputStream&) = delete;
    AudioOutputStream& operator=(const AudioOutputStream&) = delete;

private:
    AudioDeviceRecord m_descriptor;
    BSTR m_nameText = nullptr;
};
