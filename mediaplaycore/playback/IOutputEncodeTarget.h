#pragma once
// An output that encodes the mixer's sound: the mixer hands it blocks of one
// device stream, stamped in sample frames, and, in frame-stepped encoding,
// waits until the output's picture is ahead of the sound it produced.
#include <cstdint>
#include <limits>

class CMediaSample;
// One encoded stream of the output; the mixer passes it back unchanged.
struct OutputEncodeEntry;

class IOutputEncodeTarget {
public:
    static constexpr int64_t kNoTime = std::numeric_limits<int64_t>::min();

    // Encodes one block: the encoder's result, -1 when refused, or FFmpeg's
    // end-of-file code once the encode duration is reached.
    virtual int32_t EncodeAudio(OutputEncodeEntry* entry, void* unused, CMediaSample* sample) = 0;
    // The output's last video encode time in ms, or kNoTime.
    virtual int64_t GetLastVideoTime() = 0;

protected:
    ~IOutputEncodeTarget() = default;
};
