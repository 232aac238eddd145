#include "outputs/FFMediaEncoder.h"

#include "outputs/OutputsLog.h"

extern "C" {
#include <libavutil/threadmessage.h>
}

namespace {
void freeQueuedFrame(void* element)
{
    av_frame_free(static_cast<AVFrame**>(element));
}
} // namespace

FFMediaEncoder::FFMediaEncoder(int codecId, const char* preferredName, int queueCapacity)
    : m_queueCapacity(queueCapacity)
{
    if (preferredName)
        m_codec = avcodec_find_encoder_by_name(preferredName);
    if (!m_codec || m_codec->id != static_cast<AVCodecID>(codecId))
        m_codec = avcodec_find_encoder(static_cast<AVCodecID>(codecId));
    if (m_codec)
        m_context = avcodec_alloc_context3(m_codec);
    if (!m_context)
        m_codec = nullptr;
    av_dict_set(&m_options, "tune", "zerolatency", 0);
    av_dict_set(&m_options, "preset", "superfast", 0);
}

FFMediaEncoder::~FFMediaEncoder()
{
    Stop();
    av_dict_free(&m_options);
    avcodec_free_context(&m_context);
}

void FFMediaEncoder::SetBitRate(int64_t bitsPerSecond)
{
    if (m_context)
        m_context->bit_rate = bitsPerSecond;
}

void FFMediaEncoder::SetOption(const char* name, const char* value)
{
    av_dict_set(&m_options, name, value, 0);
}

int FFMediaEncoder::AddReceiver(IFFEncoderDelegate* receiver)
{
    std::lock_guard<std::mutex> lock(m_receiversLock);
    m_receivers.push_back(receiver);
    return static_cast<int>(m_receivers.size());
}

void FFMediaEncoder::RemoveReceiver(IFFEncoderDelegate* receiver)
{
    std::lock_guard<std::mutex> lock(m_receiversLock);
    for (auto it = m_receivers.begin(); it != m_receivers.end(); ++it) {
        if (*it == receiver) {
            m_receivers.erase(it);
            return;
        }
    }
}

int FFMediaEncoder::Open()
{
    if (!m_context)
        return -1;
    if (m_globalHeader)
        m_context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    av_dict_copy(&options, m_options, 0);
    const int opened = avcodec_open2(m_context, m_codec, &options);
    av_dict_free(&options);
    if (opened < 0) {
        qCWarning(lcOutputs, "encoder %s cannot be opened: %s", m_codec->name, ffmpegErrorText(opened).c_str());
        return opened;
    }
    if (!m_threaded)
        return opened;
    if (av_thread_message_queue_alloc(&m_queue, static_cast<unsigned>(m_queueCapacity), sizeof(AVFrame*)) < 0)
        return -1;
    av_thread_message_queue_set_free_func(m_queue, freeQueuedFrame);
    return Start("Encoder") ? 0 : -1;
}

int FFMediaEncoder::SendFrame(AVFrame* frame)
{
    if (!frame)
        return AVERROR(EINVAL);
    if (m_lastTime != AV_NOPTS_VALUE && m_lastTime >= frame->pts) {
        ++m_dropped;
        av_log(nullptr, AV_LOG_VERBOSE, IsVideo() ? "drop video frame, last pts=%lld, current pts=%lld\n"
                                                  : "drop audio frame, last pts=%lld, current pts=%lld\n",
               static_cast<long long>(m_lastTime), static_cast<long long>(frame->pts));
        return 0;
    }
    m_lastTime = frame->pts;
    if (!m_threaded)
        return EncodeFrame(frame);
    if (!m_queue)
        return AVERROR_EOF;
    AVFrame* copy = av_frame_clone(frame);
    if (!copy)
        return AVERROR(ENOMEM);
    const int queued = av_thread_message_queue_send(m_queue, &copy, 0);
    if (queued < 0)
        av_frame_free(&copy);
    return queued;
}

int FFMediaEncoder::ThreadProc()
{
    for (;;) {
        AVFrame* frame = nullptr;
        const int received = av_thread_message_queue_recv(m_queue, &frame, 0);
        if (received < 0) {
            av_thread_message_queue_set_err_send(m_queue, received);
            m_lastError.store(received);
            return received;
        }
        const int encoded = EncodeFrame(frame);
        av_frame_free(&frame);
        if (encoded < 0)
            av_log(nullptr, AV_LOG_ERROR, "encode frame failed, errno:%d", encoded);
    }
}

int FFMediaEncoder::EncodeFrame(AVFrame* frame)
{
    const int sent = avcodec_send_frame(m_context, frame);
    if (sent < 0)
        return sent;
    ++m_framesSent;
    return receivePackets();
}

int FFMediaEncoder::receivePackets()
{
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return AVERROR(ENOMEM);
    int count = 0;
    int result = 0;
    for (;;) {
        result = avcodec_receive_packet(m_context, packet);
        if (result < 0)
            break;
        deliver(packet);
        av_packet_unref(packet);
        ++count;
    }
    av_packet_free(&packet);
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? count : result;
}

void FFMediaEncoder::deliver(AVPacket* packet)
{
    std::lock_guard<std::mutex> lock(m_receiversLock);
    ++m_packets;
    for (IFFEncoderDelegate* receiver : m_receivers)
        receiver->OnEncodedPacket(packet, this);
}

void FFMediaEncoder::Abort()
{
    if (m_queue) {
        av_thread_message_queue_set_err_send(m_queue, AVERROR_EOF);
        av_thread_message_queue_set_err_recv(m_queue, AVERROR_EOF);
    }
}

void FFMediaEncoder::Stop()
{
    if (m_queue) {
        Abort();
        Wait();
        av_thread_message_queue_free(&m_queue);
    }
    if (IsOpen())
        drain();
}

// Sends the end-of-stream marker and delivers what the codec still holds,
// then closes the codec by freeing and re-allocating an empty context.
int FFMediaEncoder::drain()
{
    int result = avcodec_send_frame(m_context, nullptr);
    if (result >= 0 || result == AVERROR_EOF)
        result = receivePackets();
    const AVCodec* codec = m_codec;
    avcodec_free_context(&m_context);
    m_context = codec ? avcodec_alloc_context3(codec) : nullptr;
    return result;
}
