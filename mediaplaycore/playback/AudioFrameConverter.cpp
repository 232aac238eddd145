#include "playback/AudioFrameConverter.h"

#include <cfloat>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace {
constexpr int32_t kSpareFrames = 256;

const char* formatName(int32_t format)
{
    const char* name = av_get_sample_fmt_name(static_cast<AVSampleFormat>(format));
    return name ? name : "none";
}

// The mask as FFmpeg's layout, or the default layout of the count when the mask does not fit it.
AVChannelLayout layoutOf(const AudioParams& params)
{
    AVChannelLayout layout{};
    if (params.channelLayout == 0 || av_channel_layout_from_mask(&layout, params.channelLayout) < 0
        || layout.nb_channels != params.channels) {
        av_channel_layout_uninit(&layout);
        av_channel_layout_default(&layout, params.channels);
    }
    return layout;
}
} // namespace

bool AudioFrameConverter::IsUnitSpeed(double speed)
{
    return std::fabs(speed - 1.0) < DBL_EPSILON;
}

AudioFrameConverter::~AudioFrameConverter()
{
    Free();
}

void AudioFrameConverter::Free()
{
    swr_free(&m_context);
    av_freep(&m_buffer);
    m_bufferSize = 0;
    m_lastSource = AudioParams();
    m_lastTarget = AudioParams();
}

bool AudioFrameConverter::build(const AudioParams& source, const AudioParams& target)
{
    swr_free(&m_context);
    AVChannelLayout in = layoutOf(source);
    AVChannelLayout out = layoutOf(target);
    int rc = swr_alloc_set_opts2(&m_context, &out, static_cast<AVSampleFormat>(target.sampleFormat), target.sampleRate,
                                 &in, static_cast<AVSampleFormat>(source.sampleFormat), source.sampleRate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (rc >= 0)
        rc = swr_init(m_context);
    if (rc < 0) {
        av_log(nullptr, AV_LOG_ERROR,
               "Cannot create sample rate converter for conversion of %d Hz %s %d channels to %d Hz %s %d channels!\n",
               source.sampleRate, formatName(source.sampleFormat), source.channels, target.sampleRate,
               formatName(target.sampleFormat), target.channels);
        swr_free(&m_context);
        return false;
    }
    m_lastSource = source;
    m_lastTarget = target;
    return true;
}

bool AudioFrameConverter::growBuffer(int32_t bytes)
{
    if (bytes < 0)
        return false;
    if (static_cast<unsigned int>(bytes) > m_bufferSize)
        av_fast_malloc(&m_buffer, &m_bufferSize, static_cast<size_t>(bytes));
    return m_buffer != nullptr;
}

uint32_t AudioFrameConverter::copyUnchanged(const uint8_t* data, int32_t bytes)
{
    if (!growBuffer(bytes))
        return 0;
    std::memcpy(m_buffer, data, static_cast<size_t>(bytes));
    return static_cast<uint32_t>(bytes);
}

uint32_t AudioFrameConverter::Convert(const uint8_t* const* planes, int32_t samples, const AudioParams& source,
                                      const AudioParams& target, double speed)
{
    if (!planes || samples <= 0 || source.sampleRate <= 0 || target.sampleRate <= 0 || target.channels <= 0)
        return 0;
    const int32_t wanted = IsUnitSpeed(speed) ? samples : static_cast<int32_t>(samples / speed);
    const bool sameFormats = source == m_lastSource && target == m_lastTarget;
    if (sameFormats && !m_context && wanted == samples)
        return copyUnchanged(planes[0], samples * source.BytesPerFrame());
    if ((!sameFormats || !m_context) && !build(source, target))
        return 0;

    const int64_t capacity = static_cast<int64_t>(target.sampleRate) * wanted / source.sampleRate + kSpareFrames;
    const int bytes = av_samples_get_buffer_size(nullptr, target.channels, static_cast<int>(capacity),
                                                 static_cast<AVSampleFormat>(target.sampleFormat), 0);
    if (bytes < 0) {
        av_log(nullptr, AV_LOG_ERROR, "av_samples_get_buffer_size() failed\n");
        return 0;
    }
    if (wanted != samples) {
        const int delta = static_cast<int>(static_cast<int64_t>(wanted - samples) * target.sampleRate / source.sampleRate);
        const int distance = static_cast<int>(static_cast<int64_t>(wanted) * target.sampleRate / source.sampleRate);
        if (swr_set_compensation(m_context, delta, distance) < 0) {
            av_log(nullptr, AV_LOG_ERROR, "swr_set_compensation() failed\n");
            return 0;
        }
    }
    if (!growBuffer(bytes))
        return 0;
    uint8_t* out = m_buffer;
    const int converted = swr_convert(m_context, &out, static_cast<int>(capacity),
                                      const_cast<const uint8_t**>(planes), samples);
    if (converted < 0) {
        av_log(nullptr, AV_LOG_ERROR, "swr_convert() failed\n");
        return 0;
    }
    if (converted == capacity) {
        av_log(nullptr, AV_LOG_WARNING, "audio buffer is probably too small\n");
        if (swr_init(m_context) < 0)
            swr_free(&m_context);
    }
    return static_cast<uint32_t>(converted * target.channels * target.BytesPerSample());
}
