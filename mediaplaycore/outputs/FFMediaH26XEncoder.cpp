#include "outputs/FFMediaH26XEncoder.h"

namespace {
constexpr int kVideoQueueCapacity = 3;
constexpr int kMaxRateTerm = 1001000;
} // namespace

FFMediaH26XEncoder::FFMediaH26XEncoder(int codecId, const char* preferredName)
    : FFMediaEncoder(codecId, preferredName, kVideoQueueCapacity)
{
    if (!m_context)
        return;
    m_context->codec_type = AVMEDIA_TYPE_VIDEO;
    m_context->pix_fmt = AV_PIX_FMT_YUV420P;
    if (codecId == kCodecH264)
        m_context->profile = FF_PROFILE_H264_MAIN;
    m_context->max_b_frames = 0;
    SetOption("b_strategy", "0");
    m_context->gop_size = kGopSize;
}

void FFMediaH26XEncoder::SetFrameRate(double fps)
{
    if (!m_context || !(fps > 0))
        return;
    const AVRational rate = av_d2q(fps, kMaxRateTerm);
    m_context->framerate = rate;
    m_context->time_base = av_inv_q(rate);
    m_context->gop_size = kGopSize;
}

void FFMediaH26XEncoder::SetSize(int width, int height)
{
    if (!m_context)
        return;
    m_context->width = width;
    m_context->height = height;
}

FFMediaH264Encoder::FFMediaH264Encoder() : FFMediaH26XEncoder(kCodecH264, "libx264") {}

FFMediaH265Encoder::FFMediaH265Encoder() : FFMediaH26XEncoder(kCodecH265, "libx265") {}
