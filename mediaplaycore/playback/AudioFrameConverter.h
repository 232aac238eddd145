#pragma once
// Converts decoded sound into the sample format of an output stream through
// one libswresample context, kept while the formats stay the same. A playback
// speed other than 1 shortens or stretches the sound by the resampler's
// compensation. The converted bytes stay in a buffer that only grows.
#include "playback/AudioParams.h"

#include <cstdint>

struct SwrContext;

class AudioFrameConverter {
public:
    AudioFrameConverter() = default;
    ~AudioFrameConverter();

    // Converts samples (per channel) from the source planes (one plane for
    // interleaved formats) into the buffer; answers the bytes written, 0 when
    // the converter cannot be built or the conversion fails.
    uint32_t Convert(const uint8_t* const* planes, int32_t samples, const AudioParams& source,
                     const AudioParams& target, double speed);

    // A speed that differs from 1 by less than the double epsilon plays as recorded.
    static bool IsUnitSpeed(double speed);

    uint8_t* Data() const { return m_buffer; }
    uint32_t Capacity() const { return m_bufferSize; }
    const AudioParams& LastSource() const { return m_lastSource; }
    const AudioParams& LastTarget() const { return m_lastTarget; }

    // Drops context and buffer and forgets the formats.
    void Free();

    AudioFrameConverter(const AudioFrameConverter&) = delete;
    AudioFrameConverter& operator=(const AudioFrameConverter&) = delete;

private:
    bool build(const AudioParams& source, const AudioParams& target);
    bool growBuffer(int32_t bytes);
    uint32_t copyUnchanged(const uint8_t* data, int32_t bytes);

    SwrContext* m_context = nullptr;
    AudioParams m_lastSource;
    AudioParams m_lastTarget;
    uint8_t* m_buffer = nullptr;
    unsigned int m_bufferSize = 0;
};
