#include "sources/NdiInputFormat.h"

#include "ndi/OvNdiApi.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <cstring>

namespace {
constexpr AVRational kNdiTimeBase{1, 10000000};
constexpr uint32_t kCaptureTimeoutMs = 40;

struct NdiContext {
    const AVClass* avClass;
    int findSources;
    int64_t waitSources;
    int allowVideoFields;
    NDIlib_recv_instance_t receiver;
    NDIlib_find_instance_t finder;
    AVStream* videoStream;
    AVStream* audioStream;
    char* ndiName;
    char* ndiAddress;
    bool initialised;
};

#define NDI_OFFSET(field) offsetof(NdiContext, field)
constexpr int kDecoding = AV_OPT_FLAG_DECODING_PARAM;
const AVOption kOptions[] = {
    {"find_sources", "Find available sources", NDI_OFFSET(findSources), AV_OPT_TYPE_BOOL, {0}, 0, 1, kDecoding,
     nullptr},
    {"wait_sources", "Time to wait until the number of online sources have changed", NDI_OFFSET(waitSources),
     AV_OPT_TYPE_DURATION, {1000000}, 100000, 20000000, kDecoding, nullptr},
    {"allow_video_fields", "When this flag is FALSE, all video that you receive will be progressive",
     NDI_OFFSET(allowVideoFields), AV_OPT_TYPE_BOOL, {1}, 0, 1, kDecoding, nullptr},
    {"ndi_name", "ndi name", NDI_OFFSET(ndiName), AV_OPT_TYPE_STRING, {0}, 0, 0, kDecoding, nullptr},
    {"ndi_ip_address", "ndi ip address", NDI_OFFSET(ndiAddress), AV_OPT_TYPE_STRING, {0}, 0, 0,
     kDecoding, nullptr},
    {nullptr, nullptr, 0, AV_OPT_TYPE_INT, {0}, 0, 0, 0, nullptr},
};
#undef NDI_OFFSET

const AVClass kNdiClass = [] {
    AVClass c{};
    c.class_name = "NDI demuxer";
    c.item_name = av_default_item_name;
    c.option = kOptions;
    c.version = LIBAVUTIL_VERSION_INT;
    c.category = AV_CLASS_CATEGORY_DEVICE_VIDEO_INPUT;
    return c;
}();

// The index of the last source whose name equals the wanted one, or an error.
int findSource(AVFormatContext* format, const char* name, NDIlib_source_t* found)
{
    auto* ctx = static_cast<NdiContext*>(format->priv_data);
    if (ctx->ndiName && ctx->ndiAddress && *ctx->ndiName && *ctx->ndiAddress) {
        found->p_ndi_name = ctx->ndiName;
        found->p_url_address = ctx->ndiAddress;
        return 0;
    }
    if (!ctx->finder) {
        NDIlib_find_create_t settings;
        settings.show_local_sources = true;
        ctx->finder = NDIlib_find_create2(&settings);
        if (!ctx->finder) {
            av_log(format, AV_LOG_ERROR, "NDIlib_find_create failed.\n");
            return AVERROR(EIO);
        }
    }
    for (;;) {
        const uint32_t waitMs = static_cast<uint32_t>(ctx->waitSources / 1000);
        av_log(format, AV_LOG_DEBUG, "Waiting for sources %d miliseconds\n", static_cast<int>(waitMs));
        const bool changed = NDIlib_find_wait_for_sources(ctx->finder, waitMs);
        av_log(format, AV_LOG_DEBUG, "NDIlib_find_wait_for_sources returns %d\n", changed ? 1 : 0);
        if (!changed)
            break;
    }
    uint32_t count = 0;
    const NDIlib_source_t* sources = NDIlib_find_get_current_sources(ctx->finder, &count);
    if (ctx->findSources) {
        av_log(format, AV_LOG_INFO, "Found %d NDI sources:\n", static_cast<int>(count));
        for (uint32_t i = 0; i < count; ++i)
            av_log(format, AV_LOG_INFO, "\t'%s'\t'%s'\n", sources[i].p_ndi_name, sources[i].p_url_address);
    }
    int index = AVERROR(ENODEV);
    for (uint32_t i = 0; i < count; ++i) {
        if (sources[i].p_ndi_name && name && std::strcmp(sources[i].p_ndi_name, name) == 0) {
            *found = sources[i];
            index = static_cast<int>(i);
        }
    }
    return index;
}

int readHeader(AVFormatContext* format)
{
    auto* ctx = static_cast<NdiContext*>(format->priv_data);
    if (!NDIlib_initialize()) {
        av_log(format, AV_LOG_ERROR, "NDIlib_initialize failed.\n");
        return AVERROR_EXTERNAL;
    }
    ctx->initialised = true;
    NDIlib_source_t source;
    const int found = findSource(format, format->url, &source);
    if (ctx->findSources)
        return AVERROR_EXIT;
    if (found < 0)
        return found;
    NDIlib_recv_create_t settings;
    settings.source_to_connect_to = source;
    settings.color_format = NDIlib_recv_color_format_UYVY_RGBA;
    settings.bandwidth = NDIlib_recv_bandwidth_highest;
    settings.allow_video_fields = ctx->allowVideoFields != 0;
    ctx->receiver = NDIlib_recv_create(&settings);
    if (!ctx->receiver) {
        av_log(format, AV_LOG_ERROR, "NDIlib_recv_create2 failed.\n");
        return AVERROR(EIO);
    }
    NDIlib_tally_t tally;
    tally.on_program = true;
    tally.on_preview = false;
    NDIlib_recv_set_tally(ctx->receiver, &tally);
    format->ctx_flags |= AVFMTCTX_NOHEADER;
    return 0;
}

int createVideoStream(AVFormatContext* format, const NDIlib_video_frame_v2_t& frame)
{
    auto* ctx = static_cast<NdiContext*>(format->priv_data);
    AVStream* stream = avformat_new_stream(format, nullptr);
    if (!stream) {
        av_log(format, AV_LOG_ERROR, "Cannot add video stream\n");
        return AVERROR(ENOMEM);
    }
    AVCodecParameters* parameters = stream->codecpar;
    switch (frame.FourCC) {
    case NDIlib_FourCC_type_RGBA:
        parameters->format = AV_PIX_FMT_RGBA;
        parameters->codec_tag = MKTAG('R', 'G', 'B', 'A');
        break;
    case NDIlib_FourCC_type_BGRA:
        parameters->format = AV_PIX_FMT_BGRA;
        parameters->codec_tag = MKTAG('B', 'G', 'R', 'A');
        break;
    case NDIlib_FourCC_type_UYVA:
        av_log(format, AV_LOG_WARNING, "Alpha channel ignored\n");
        [[fallthrough]];
    case NDIlib_FourCC_type_UYVY:
        parameters->format = AV_PIX_FMT_UYVY422;
        parameters->codec_tag = MKTAG('U', 'Y', 'V', 'Y');
        break;
    case NDIlib_FourCC_type_RGBX:
        parameters->format = AV_PIX_FMT_RGB0;
        parameters->codec_tag = MKTAG('R', 'G', 'B', '0');
        break;
    case NDIlib_FourCC_type_BGRX:
        parameters->format = AV_PIX_FMT_BGR0;
        parameters->codec_tag = MKTAG('B', 'G', 'R', '0');
        break;
    default:
        av_log(format, AV_LOG_ERROR, "Unsupported video stream format, v->FourCC=%d\n", static_cast<int>(frame.FourCC));
        return AVERROR(EINVAL);
    }
    stream->time_base = kNdiTimeBase;
    stream->pts_wrap_bits = 64;  // timecodes are full 64-bit values
    stream->r_frame_rate = AVRational{frame.frame_rate_N, frame.frame_rate_D};
    stream->avg_frame_rate = stream->r_frame_rate;
    if (frame.picture_aspect_ratio > 0 && frame.xres > 0) {
        AVRational aspect = av_d2q(frame.picture_aspect_ratio, INT32_MAX);
        aspect = av_mul_q(aspect, AVRational{frame.yres, frame.xres});
        av_reduce(&aspect.num, &aspect.den, aspect.num, aspect.den, 1000);
        stream->sample_aspect_ratio = aspect;
        parameters->sample_aspect_ratio = aspect;
    }
    parameters->codec_type = AVMEDIA_TYPE_VIDEO;
    parameters->codec_id = AV_CODEC_ID_RAWVIDEO;
    parameters->width = frame.xres;
    parameters->height = frame.yres;
    if (frame.frame_rate_D > 0)
        parameters->bit_rate = static_cast<int64_t>(frame.xres) * frame.yres * 16 * frame.frame_rate_N
            / frame.frame_rate_D;
    parameters->field_order = frame.frame_format_type == NDIlib_frame_format_type_progressive ? AV_FIELD_PROGRESSIVE
                                                                                             : AV_FIELD_TT;
    ctx->videoStream = stream;
    return 0;
}

int videoPacket(AVFormatContext* format, AVPacket* packet, const NDIlib_video_frame_v2_t& frame)
{
    auto* ctx = static_cast<NdiContext*>(format->priv_data);
    if (!ctx->videoStream)
        if (const int created = createVideoStream(format, frame); created < 0)
            return created;
    const int64_t size = static_cast<int64_t>(frame.yres) * frame.line_stride_in_bytes;
    if (size <= 0 || size > INT32_MAX || !frame.p_data)
        return AVERROR_INVALIDDATA;
    if (const int made = av_new_packet(packet, static_cast<int>(size)); made < 0)
        return made;
    AVStream* stream = ctx->videoStream;
    packet->pts = packet->dts = av_rescale_q(frame.timecode, kNdiTimeBase, stream->time_base);
    packet->duration = frame.frame_rate_N > 0
        ? av_rescale_q(1, AVRational{frame.frame_rate_D, frame.frame_rate_N}, stream->time_base)
        : 0;
    av_log(format, AV_LOG_DEBUG, "%s: pkt->dts = pkt->pts = %lld, duration=%lld, timecode=%lld\n",
           "ndi_set_video_packet", static_cast<long long>(packet->pts), static_cast<long long>(packet->duration),
           static_cast<long long>(frame.timecode));
    packet->flags |= AV_PKT_FLAG_KEY;
    packet->stream_index = stream->index;
    std::memcpy(packet->data, frame.p_data, static_cast<size_t>(size));
    return 0;
}

int audioPacket(AVFormatContext* format, AVPacket* packet, const NDIlib_audio_frame_v2_t& frame)
{
    auto* ctx = static_cast<NdiContext*>(format->priv_data);
    if (!ctx->audioStream) {
        AVStream* stream = avformat_new_stream(format, nullptr);
        if (!stream) {
            av_log(format, AV_LOG_ERROR, "Cannot add audio stream\n");
            return AVERROR(ENOMEM);
        }
        stream->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
        stream->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
        stream->codecpar->sample_rate = frame.sample_rate;
        av_channel_layout_default(&stream->codecpar->ch_layout, frame.no_channels);
        stream->time_base = kNdiTimeBase;
        stream->pts_wrap_bits = 64;
        ctx->audioStream = stream;
    }
    const int64_t size = 2LL * frame.no_samples * frame.no_channels;
    if (size <= 0 || size > INT32_MAX || frame.sample_rate <= 0)
        return AVERROR_INVALIDDATA;
    if (const int made = av_new_packet(packet, static_cast<int>(size)); made < 0)
        return made;
    AVStream* stream = ctx->audioStream;
    packet->pts = packet->dts = av_rescale_q(frame.timecode, kNdiTimeBase, stream->time_base);
    packet->duration = av_rescale_q(frame.no_samples, AVRational{1, frame.sample_rate}, stream->time_base);
    av_log(format, AV_LOG_DEBUG, "%s: pkt->dts = pkt->pts = %lld, duration=%lld, timecode=%lld\n",
           "ndi_set_audio_packet", static_cast<long long>(packet->pts), static_cast<long long>(packet->duration),
           static_cast<long long>(frame.timecode));
    packet->flags |= AV_PKT_FLAG_KEY;
    packet->stream_index = stream->index;
    NDIlib_audio_frame_interleaved_16s_t interleaved;
    interleaved.reference_level = 0;
    interleaved.p_data = reinterpret_cast<int16_t*>(packet->data);
    NDIlib_util_audio_to_interleaved_16s(&frame, &interleaved);
    return 0;
}

int readPacket(AVFormatContext* format, AVPacket* packet)
{
    auto* ctx = static_cast<NdiContext*>(format->priv_data);
    for (;;) {
        NDIlib_video_frame_v2_t video;
        NDIlib_audio_frame_v2_t audio;
        NDIlib_metadata_frame_t metadata;
        av_log(format, AV_LOG_DEBUG, "NDIlib_recv_capture...\n");
        const NDIlib_frame_type_e type = NDIlib_recv_capture(ctx->receiver, &video, &audio, &metadata,
                                                             kCaptureTimeoutMs);
        av_log(format, AV_LOG_DEBUG, "NDIlib_recv_capture=%d\n", static_cast<int>(type));
        switch (type) {
        case NDIlib_frame_type_video: {
            const int result = videoPacket(format, packet, video);
            NDIlib_recv_free_video(ctx->receiver, &video);
            return result;
        }
        case NDIlib_frame_type_audio: {
            const int result = audioPacket(format, packet, audio);
            NDIlib_recv_free_audio(ctx->receiver, &audio);
            return result;
        }
        case NDIlib_frame_type_metadata:
            NDIlib_recv_free_metadata(ctx->receiver, &metadata);
            continue;
        case NDIlib_frame_type_error:
            av_log(format, AV_LOG_ERROR, "NDIlib_recv_capture failed with error\n");
            return AVERROR(EIO);
        default:
            return AVERROR(EAGAIN);
        }
    }
}

int readClose(AVFormatContext* format)
{
    auto* ctx = static_cast<NdiContext*>(format->priv_data);
    if (ctx->receiver)
        NDIlib_recv_destroy(ctx->receiver);
    if (ctx->finder)
        NDIlib_find_destroy(ctx->finder);
    ctx->receiver = nullptr;
    ctx->finder = nullptr;
    av_freep(&ctx->ndiName);
    av_freep(&ctx->ndiAddress);
    if (ctx->initialised)
        NDIlib_destroy();
    ctx->initialised = false;
    return 0;
}

const AVInputFormat kNdiFormat = [] {
    AVInputFormat f{};
    f.name = "libndi_newtek";
    f.long_name = "Network Device Interface (NDI) input using NewTek library";
    f.flags = AVFMT_NOFILE;
    f.priv_class = &kNdiClass;
    f.priv_data_size = sizeof(NdiContext);
    // FFmpeg calls read_close when read_header fails, so a half-made context is cleaned up.
    f.flags_internal = 1;
    f.read_header = &readHeader;
    f.read_packet = &readPacket;
    f.read_close = &readClose;
    return f;
}();
} // namespace

const AVInputFormat* NdiInputFormat()
{
    return &kNdiFormat;
}
