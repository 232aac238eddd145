#include "playback/AudioParams.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

int32_t AudioParams::BytesPerSample() const
{
    if (sampleFormat < 0 || sampleFormat >= AV_SAMPLE_FMT_NB)
        return 0;
    return av_get_bytes_per_sample(static_cast<AVSampleFormat>(sampleFormat));
}

uint64_t AudioParams::DefaultLayout(int32_t channels)
{
    if (channels <= 0)
        return 0;
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, channels);
    const uint64_t mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
    av_channel_layout_uninit(&layout);
    return mask;
}

int32_t AudioParams::LayoutChannels(uint64_t layout)
{
    AVChannelLayout described{};
    if (av_channel_layout_from_mask(&described, layout) < 0)
        return 0;
    const int32_t count = described.nb_channels;
    av_channel_layout_uninit(&described);
    return count;
}

AudioParams AudioParams::S16(int32_t sampleRate, int32_t channels)
{
    AudioParams params;
    params.sampleRate = sampleRate;
    params.channels = channels;
    params.channelLayout = DefaultLayout(channels);
    params.sampleFormat = kSampleFormatS16;
    return params;
}
