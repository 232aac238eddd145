#include "outputs/OvPCOutputStream.h"

#include "outputs/FFMediaH26XEncoder.h"
#include "outputs/FFOutputTcpStream.h"
#include "outputs/OutputsLog.h"
#include "sources/MediaUtils.h"

extern "C" {
#include <libswscale/swscale.h>
}

OvPCOutputStream::OvPCOutputStream() = default;

OvPCOutputStream::~OvPCOutputStream()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& stream : m_streams) {
        m_encoder->RemoveReceiver(stream.second.get());
        stream.second->Stop();
    }
    m_streams.clear();
    m_encoder.reset();
    sws_freeContext(m_scaler);
}

int32_t OvPCOutputStream::Init(int32_t width, int32_t height, int32_t)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (width <= 0 || height <= 0 || (width & 1) || (height & 1))
        return -1;
    m_width = width;
    m_height = height;
    auto encoder = std::make_unique<FFMediaH264Encoder>();
    if (!encoder->Context()) {
        qCWarning(lcOutputs, "preview streams: no H.264 encoder");
        return -1;
    }
    encoder->SetBitRate(kBitRate);
    encoder->SetFrameRate(kFrameRate);
    encoder->SetSize(width, height);
    encoder->Context()->gop_size = kFrameRate;  // a new client sees a picture within a second
    const int opened = encoder->Open();
    if (opened < 0)
        return opened;
    m_encoder = std::move(encoder);
    return 0;
}

int32_t OvPCOutputStream::PushFrame(const uint8_t* pixels, int64_t timeMs)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_streams.empty())
        return 0;
    if (!pixels || !m_encoder)
        return -1;
    const int64_t pts = timeMs * kFrameRate / 1000;
    if (m_lastPts != INT64_MIN && pts <= m_lastPts)
        return 0;  // two pictures in one frame period: the first one stands
    m_scaler = sws_getCachedContext(m_scaler, m_width, m_height, AV_PIX_FMT_RGB24, m_width, m_height,
                                    AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
    AVFrame* frame = av_frame_alloc();
    if (!m_scaler || !frame)
        return av_frame_free(&frame), -1;
    frame->width = m_width;
    frame->height = m_height;
    frame->format = AV_PIX_FMT_YUV420P;
    if (av_frame_get_buffer(frame, 64) < 0)
        return av_frame_free(&frame), -1;
    const uint8_t* source[4] = {pixels, nullptr, nullptr, nullptr};
    const int stride[4] = {m_width * 3, 0, 0, 0};
    sws_scale(m_scaler, source, stride, 0, m_height, frame->data, frame->linesize);
    frame->pts = pts;
    m_lastPts = pts;
    const int result = m_encoder->SendFrame(frame);
    av_frame_free(&frame);
    return result < 0 ? result : 0;
}

int32_t OvPCOutputStream::AddOutput(const std::string& host, std::string* url)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_encoder || !url)
        return -1;
    const int32_t port = findFreeTcpPort();
    if (port <= 0)
        return -1;
    *url = "tcp://" + host + ":" + std::to_string(port) + "?listen=1";
    auto stream = std::make_unique<FFOutputTcpStream>(*url, m_encoder.get());
    if (!stream->Start())
        return -1;
    m_encoder->AddReceiver(stream.get());
    m_streams[*url] = std::move(stream);
    return 0;
}

void OvPCOutputStream::RemoveOutput(const std::string& url)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_streams.find(url);
    if (found == m_streams.end())
        return;
    m_encoder->RemoveReceiver(found->second.get());
    found->second->Stop();
    m_streams.erase(found);
}

int32_t OvPCOutputStream::GetOutputCount()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int32_t>(m_streams.size());
}
