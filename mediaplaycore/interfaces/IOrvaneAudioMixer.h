#pragma once
// The engine's audio mixer as the host sees it (results: 0 success, 1 failure).
#include "comlite/IUnknown.h"

struct IOrvaneMedia;
struct AUDIO_OUTPUT_STREAM_INFO;
struct AudioDeviceInfo;

struct IOrvaneAudioMixer : IUnknown {
    virtual int32_t OutputStreamOpen(int32_t device) = 0;                                     // 3
    virtual int32_t OutputStreamOpenWithChannels(int32_t device, int32_t channels) = 0;      // 4
    virtual int32_t OutputStreamClose(int32_t device) = 0;                                    // 5
    virtual int32_t OutputSetVolume(int32_t device, int32_t volume) = 0;                     // 6
    virtual int32_t OutputSetMute(int32_t device, int32_t mute) = 0;                         // 7
    virtual int32_t InputBindOutputStream(IOrvaneMedia* file, int32_t device,
                                          const float (*weights)[32]) = 0;                   // 8
    virtual int32_t InputCancelBind(IOrvaneMedia* file) = 0;                                  // 9
    virtual int32_t GetOutputStreamCount(int32_t* count) = 0;                                 // 10
    virtual int32_t GetOutputStreamInfo(int32_t device, AUDIO_OUTPUT_STREAM_INFO* info) = 0; // 11
    virtual int32_t GetDeviceCount(int32_t* count) = 0;                                       // 12
    virtual int32_t GetDeviceInfo(int32_t device, AudioDeviceInfo* info) = 0;                // 13
    virtual int32_t GetOutputLevels(int32_t device, int16_t* levels) = 0;                    // 14

protected:
    ~IOrvaneAudioMixer() = default;
};
