#include "outputs/FFMediaAudioEncoder.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cstdio>

namespace {
constexpr int kAudioQueueCapacity = 200;
constexpr int kDefaultFrameSize = 1024;
} // namespace

FFMediaAudioEncoder::FFMediaAudioEncoder(int codecId)
    : FFMediaEncoder(codecId == kCodecAac ? kCodecAac : kCodecMp3, codecId == kCodecAac ? "aac" : "libmp3lame",
                     kAudioQueueCapacity)
{
    if (!m_context)
        return;
    m_context->codec_type = AVMEDIA_TYPE_AUDIO;
    m_context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    // MP3 encoders take planar float or 16-bit; pick what this one offers.
    if (m_codec->sample_fmts) {
        bool fltp = false;
        for (const AVSampleFormat* f = m_codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
            fltp = fltp || *f == AV_SAMPLE_FMT_FLTP;
        if (!fltp)
            m_context->sample_fmt = m_codec->sample_fmts[0];
    }
}

FFMediaAudioEncoder::~FFMediaAudioEncoder()
{
    // The thread may still run the graph: stop it before the graph goes.
    Stop();
    freeGraph();
}

void FFMediaAudioEncoder::SetChannels(int channels)
{
    if (!m_context)
        return;
    av_channel_layout_uninit(&m_context->ch_layout);
    av_channel_layout_default(&m_context->ch_layout, channels);
}

void FFMediaAudioEncoder::SetSampleRate(int rate)
{
    if (!m_context)
        return;
    m_context->sample_rate = rate;
    m_context->time_base = AVRational{1, rate};
}

int FFMediaAudioEncoder::SinkFrameSize() const
{
    // The encoder's own frame size: 1,024 for AAC, 1,152 for MP3.
    return m_context && m_context->frame_size > 0 ? m_context->frame_size : kDefaultFrameSize;
}

void FFMediaAudioEncoder::freeGraph()
{
    av_frame_free(&m_output);
    avfilter_graph_free(&m_graph);
    m_source = m_sink = nullptr;
    m_inputRate = m_inputFormat = m_inputChannels = -1;
}

int FFMediaAudioEncoder::buildGraph(const AVFrame* frame)
{
    freeGraph();
    m_output = av_frame_alloc();
    m_graph = avfilter_graph_alloc();
    if (!m_output || !m_graph) {
        freeGraph();
        return AVERROR(ENOMEM);
    }
    char layoutName[128] = {};
    av_channel_layout_describe(&frame->ch_layout, layoutName, sizeof layoutName);
    char sourceArgs[512];
    std::snprintf(sourceArgs, sizeof sourceArgs,
                  "time_base=%d/%d:sample_rate=%d:sample_fmt=%s:channels=%d:channel_layout=%s", 1,
                  m_context->sample_rate, frame->sample_rate,
                  av_get_sample_fmt_name(static_cast<AVSampleFormat>(frame->format)), frame->ch_layout.nb_channels,
                  layoutName);
    std::string formatArgs;
    if (m_context->sample_fmt != AV_SAMPLE_FMT_NONE)
        formatArgs += std::string("sample_fmts=") + av_get_sample_fmt_name(m_context->sample_fmt) + ":";
    if (m_context->sample_rate > 0)
        formatArgs += "sample_rates=" + std::to_string(m_context->sample_rate) + ":";
    if (m_context->ch_layout.nb_channels > 0) {
        AVChannelLayout layout{};
        av_channel_layout_default(&layout, m_context->ch_layout.nb_channels);
        formatArgs += "channel_layouts=" + std::to_string(layout.u.mask) + ":";
    }
    if (!formatArgs.empty())
        formatArgs.pop_back();
    char formatName[64];
    std::snprintf(formatName, sizeof formatName, "format_out_%p", static_cast<void*>(this));

    AVFilterContext* format = nullptr;
    int result = avfilter_graph_create_filter(&m_source, avfilter_get_by_name("abuffer"), "ain", sourceArgs,
                                              nullptr, m_graph);
    if (result >= 0)
        result = avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("abuffersink"), "aout", nullptr,
                                              nullptr, m_graph);
    if (result >= 0)
        result = av_opt_set_int(m_sink, "all_channel_counts", 1, AV_OPT_SEARCH_CHILDREN);
    if (result >= 0)
        result = avfilter_graph_create_filter(&format, avfilter_get_by_name("aformat"), formatName,
                                              formatArgs.c_str(), nullptr, m_graph);
    if (result >= 0)
        result = avfilter_link(m_source, 0, format, 0);
    if (result >= 0)
        result = avfilter_link(format, 0, m_sink, 0);
    if (result >= 0)
        result = avfilter_graph_config(m_graph, nullptr);
    if (result < 0) {
        freeGraph();
        return result;
    }
    av_buffersink_set_frame_size(m_sink, static_cast<unsigned>(SinkFrameSize()));
    m_inputRate = frame->sample_rate;
    m_inputFormat = frame->format;
    m_inputChannels = frame->ch_layout.nb_channels;
    return 0;
}

int FFMediaAudioEncoder::EncodeFrame(AVFrame* frame)
{
    if (!frame)
        return AVERROR(EINVAL);
    if (!m_graph || frame->sample_rate != m_inputRate || frame->ch_layout.nb_channels != m_inputChannels
        || frame->format != m_inputFormat) {
        const int built = buildGraph(frame);
        if (built < 0)
            return built;
    }
    int result = av_buffersrc_add_frame_flags(m_source, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
    if (result < 0)
        return result;
    int packets = 0;
    for (;;) {
        result = av_buffersink_get_frame_flags(m_sink, m_output, 0);
        if (result < 0)
            break;
        if (m_output->pts != AV_NOPTS_VALUE)
            m_output->pts = av_rescale_q(m_output->pts, av_buffersink_get_time_base(m_sink), m_context->time_base);
        const int encoded = FFMediaEncoder::EncodeFrame(m_output);
        av_frame_unref(m_output);
        if (encoded < 0)
            return encoded;
        packets += encoded;
    }
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? packets : result;
}
