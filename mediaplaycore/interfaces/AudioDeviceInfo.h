#pragma once
// Records of the audio mixer's host interface: one sound device with its mix
// format, and one open output stream. The format fields are laid out as a
// Windows wave format header (18 bytes from offset 16).
#include "comlite/OvComTypes.h"

#include <cstddef>

struct AudioDeviceInfo {
    BSTR identifier;                 // the device's identifier (its name on this system)
    BSTR name;                       // the name shown to the user
    uint16_t formatTag;              // 1 integer samples, 3 floating-point samples
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t averageBytesPerSecond;
    uint16_t blockAlign;             // bytes of one sample frame
    uint16_t bitsPerSample;
    uint16_t extraSize;
    int32_t isDefault;               // 1 for the system's default playback device
};
static_assert(offsetof(AudioDeviceInfo, formatTag) == 16, "wave header at 16");
static_assert(offsetof(AudioDeviceInfo, extraSize) == 32, "wave header is 18 bytes");
static_assert(offsetof(AudioDeviceInfo, isDefault) == 36 && sizeof(AudioDeviceInfo) == 40, "40-byte record");

// The name belongs to the mixer: the caller reads it and does not free it.
struct AUDIO_OUTPUT_STREAM_INFO {
    BSTR name;
    int32_t channels;
};
