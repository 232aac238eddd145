#include "sources/CMediaSample.h"

#include "sources/MediaFrames.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

#include <cstring>
#include <utility>

void PacketDeleter::operator()(AVPacket* packet) const
{
    av_packet_free(&packet);
}

PacketPtr allocPacket()
{
    return PacketPtr(av_packet_alloc());
}

CMediaSample::CMediaSample() = default;

CMediaSample::~CMediaSample()
{
    releasePayload();
}

void CMediaSample::releasePayload()
{
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    m_isFrame = false;
}

std::unique_ptr<CMediaSample> CMediaSample::fromFrame(AVFrame* frame, int32_t kind)
{
    auto sample = std::make_unique<CMediaSample>();
    if (!sample->refill(frame, kind))
        return nullptr;
    return sample;
}

std::unique_ptr<CMediaSample> CMediaSample::fromPacket(AVPacket* packet, int32_t kind)
{
    auto sample = std::make_unique<CMediaSample>();
    sample->m_packet = av_packet_alloc();
    if (!sample->m_packet)
        return nullptr;
    if (packet)
        av_packet_move_ref(sample->m_packet, packet);
    sample->kind = kind;
    return sample;
}

std::unique_ptr<CMediaSample> CMediaSample::endMarker(int32_t endCode)
{
    auto sample = fromPacket(nullptr, SAMPLE_NONE);
    if (sample) {
        sample->endOfStream = true;
        sample->endCode = endCode;
    }
    return sample;
}

std::unique_ptr<CMediaSample> CMediaSample::controlMarker(bool flush, int32_t controlValue, int64_t seekPosition)
{
    auto sample = std::make_unique<CMediaSample>();
    sample->control = true;
    sample->flush = flush;
    sample->controlValue = controlValue;
    sample->seekPosition = seekPosition;
    return sample;
}

std::unique_ptr<CMediaSample> CMediaSample::streamChangedMarker(int32_t newStreamIndex)
{
    auto sample = std::make_unique<CMediaSample>();
    sample->streamChanged = true;
    sample->newStreamIndex = newStreamIndex;
    return sample;
}

bool CMediaSample::refill(AVFrame* frame, int32_t kind)
{
    releasePayload();
    m_frame = av_frame_alloc();
    if (!m_frame)
        return false;
    if (frame)
        av_frame_move_ref(m_frame, frame);
    m_isFrame = true;
    this->kind = kind;
    return true;
}

void CMediaSample::swap(CMediaSample& other) noexcept
{
    std::swap(m_isFrame, other.m_isFrame);
    std::swap(m_frame, other.m_frame);
    std::swap(m_packet, other.m_packet);
    std::swap(duration, other.duration);
    std::swap(position, other.position);
    std::swap(flush, other.flush);
    std::swap(endOfStream, other.endOfStream);
    std::swap(control, other.control);
    std::swap(seekPosition, other.seekPosition);
    std::swap(kind, other.kind);
    std::swap(controlValue, other.controlValue);
    std::swap(streamChanged, other.streamChanged);
    std::swap(newStreamIndex, other.newStreamIndex);
    std::swap(endCode, other.endCode);
}

int64_t CMediaSample::payloadSize() const
{
    if (!m_isFrame)
        return m_packet ? m_packet->size : 0;
    if (!m_frame)
        return 0;
    if (kind == SAMPLE_VIDEO)
        return static_cast<int64_t>(m_frame->width) * m_frame->height * 3 / 2;
    if (kind == SAMPLE_AUDIO) {
        const int bytes = av_samples_get_buffer_size(nullptr, m_frame->ch_layout.nb_channels, m_frame->nb_samples,
                                                     static_cast<AVSampleFormat>(m_frame->format), 1);
        return bytes > 0 ? bytes : 0;
    }
    return 0;
}

bool CMediaSample::allocatePicture(int32_t width, int32_t height, int32_t colourType)
{
    releasePayload();
    const AVPixelFormat format = pixelFormatOfColourType(colourType);
    if (format == AV_PIX_FMT_NONE || width <= 0 || height <= 0)
        return false;
    m_frame = allocVideoFrame(width, height, 32, format);
    if (!m_frame)
        return false;
    m_isFrame = true;
    kind = SAMPLE_VIDEO;
    return true;
}

bool CMediaSample::CreateFromPixels(int32_t width, int32_t stride, int32_t height, int32_t colourType,
                                    const uint8_t* pixels)
{
    const int32_t rowBytes = width * bytesPerPixelOfColourType(colourType);
    if (!pixels || stride < rowBytes || !allocatePicture(width, height, colourType))
        return false;
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(m_frame->data[0] + static_cast<ptrdiff_t>(row) * m_frame->linesize[0],
                    pixels + static_cast<ptrdiff_t>(row) * stride, static_cast<size_t>(rowBytes));
    return true;
}

bool CMediaSample::AllocatePixels(int32_t width, int32_t* lineSize, int32_t height, const int32_t* colourType,
                                  uint8_t** pixels)
{
    if (!colourType || !lineSize || !pixels || !allocatePicture(width, height, *colourType))
        return false;
    *lineSize = m_frame->linesize[0];
    *pixels = m_frame->data[0];
    return true;
}
