#pragma once
// The records of the capture-device lists: a video device with the distinct
// frame sizes it offers (room for 100, larger sizes toward the front), and
// an audio device. The display name is what the player core opens (a V4L2
// node path, an ALSA device string); the friendly name is shown.
#include <QString>

#include <array>
#include <cstdint>

struct VideoCaptureFormat
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    // In 100-nanosecond units; frames per second are 10,000,000 / it.
    std::int32_t averageTimePerFrame = 1;
};

struct VideoCaptureDevice
{
    static constexpr int maxFormats = 100;
    static constexpr int friendlyNameLength = 127;
    static constexpr int displayNameLength = 255;

    std::int32_t index = 0;
    QString friendlyName;
    QString displayName;
    std::int32_t formatCount = 0;
    std::array<VideoCaptureFormat, maxFormats> formats{};

    // Takes a size as the enumeration offers it: none once 100 are kept,
    // none when the size is kept already (its first time per frame stays),
    // else before the first entry narrower or lower than it. Widths and
    // heights are compared one by one, not by area.
    void insertFormat(const VideoCaptureFormat &format);
};

struct AudioCaptureDevice
{
    std::int32_t index = 0;
    QString friendlyName;
    QString displayName;
};
