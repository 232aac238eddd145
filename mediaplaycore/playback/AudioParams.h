#pragma once
// The description of one sample format on the way from a decoder to a sound
// device, and the few FFmpeg layout facts the audio parts share.
#include <cstdint>

// FFmpeg's signed 16-bit interleaved sample format: the format of all audio
// from the per-file render onward.
constexpr int32_t kSampleFormatS16 = 1;

struct AudioParams {
    int32_t sampleRate = 0;
    int32_t channels = 0;
    uint64_t channelLayout = 0;  // FFmpeg channel mask
    int32_t sampleFormat = 0;    // FFmpeg sample-format number
    int32_t frameSize = 0;       // always 0 here

    bool operator==(const AudioParams& other) const
    {
        return sampleRate == other.sampleRate && channels == other.channels
            && channelLayout == other.channelLayout && sampleFormat == other.sampleFormat
            && frameSize == other.frameSize;
    }
    bool operator!=(const AudioParams& other) const { return !(*this == other); }

    // Bytes of one sample of one channel; 0 for an unknown format.
    int32_t BytesPerSample() const;
    // Bytes of one sample frame (all channels).
    int32_t BytesPerFrame() const { return BytesPerSample() * channels; }
    int32_t BytesPerSecond() const { return BytesPerFrame() * sampleRate; }

    // FFmpeg's default channel mask for a channel count (0 when it has none).
    static uint64_t DefaultLayout(int32_t channels);
    // The number of channels a mask holds.
    static int32_t LayoutChannels(uint64_t layout);
    // Signed 16-bit interleaved with the default layout of the count.
    static AudioParams S16(int32_t sampleRate, int32_t channels);
};
