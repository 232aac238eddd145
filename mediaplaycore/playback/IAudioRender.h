#pragma once
// One sound-device sink of the audio mixer. It opens a device in signed
// 16-bit format and either pulls sound through a callback on the device's
// thread or takes written bytes (queue mode).
#include <cstdint>

struct AudioDeviceInfo;

// Fills length bytes of the device's buffer (the device's audio thread).
using AudioPullCallback = void (*)(void* userData, uint8_t* buffer, int length);

class IAudioRender {
public:
    virtual ~IAudioRender() = default;

    virtual void SetOwner(void* owner) = 0;
    // A null or empty name opens the system's default device; a null callback opens queue mode.
    virtual bool Open(const wchar_t* deviceName, int64_t channelLayout, int32_t channels, int32_t sampleRate,
                      AudioPullCallback callback, void* userData) = 0;
    // The opened format; the name is a new text the caller frees. False when not opened.
    virtual bool GetInfo(AudioDeviceInfo* info) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Close() = 0;
    virtual void SetMute(bool mute) = 0;
    // Percent; only 0 changes what is played (silence).
    virtual void SetVolume(int32_t volume) = 0;
    virtual int32_t GetVolume() = 0;
    // Queue mode: appends bytes to the device's queue.
    virtual bool Write(const uint8_t* data, uint32_t length) = 0;
};
