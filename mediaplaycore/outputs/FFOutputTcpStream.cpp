#include "outputs/FFOutputTcpStream.h"

#include "outputs/FFMediaEncoder.h"
#include "outputs/FFMuxer.h"
#include "outputs/OutputsLog.h"
#include "sources/MediaUtils.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>

namespace {
constexpr int kFirstRetryMs = 10;
constexpr int kLongestRetryMs = 2000;
} // namespace

FFOutputTcpStream::FFOutputTcpStream(const std::string& url, FFMediaEncoder* encoder)
    : m_url(url.substr(0, kMaxUrl)), m_encoder(encoder)
{
}

FFOutputTcpStream::~FFOutputTcpStream()
{
    Stop();
}

int FFOutputTcpStream::interruptCallback(void* opaque)
{
    return static_cast<FFOutputTcpStream*>(opaque)->m_stop.load() ? 1 : 0;
}

bool FFOutputTcpStream::Start()
{
    m_stop.store(false);
    m_headerWritten = false;
    m_connecting.store(true);
    return CThread::Start("PreviewStream");
}

void FFOutputTcpStream::Stop()
{
    m_stop.store(true);
    Wait();
    std::lock_guard<std::mutex> lock(m_lock);
    closeOutput();
}

int FFOutputTcpStream::openOutput()
{
    AVFormatContext* context = nullptr;
    if (avformat_alloc_output_context2(&context, nullptr, "mpegts", m_url.c_str()) < 0 || !context)
        return AVERROR(ENOMEM);
    context->interrupt_callback = {interruptCallback, this};
    AVDictionary* options = nullptr;
    av_dict_set(&options, "timeout", "3000000", 0);
    av_dict_set(&options, "rw_timeout", std::to_string(kIoTimeoutMs * 1000LL).c_str(), 0);
    int result = avio_open2(&context->pb, m_url.c_str(), AVIO_FLAG_WRITE, &context->interrupt_callback, &options);
    av_dict_free(&options);
    if (result < 0) {
        avformat_free_context(context);
        return result == AVERROR_EXIT || m_stop.load() ? 1 : result;
    }
    AVStream* stream = avformat_new_stream(context, nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, m_encoder->Context()) < 0) {
        avio_closep(&context->pb);
        avformat_free_context(context);
        return AVERROR(ENOMEM);
    }
    stream->time_base = AVRational{1, 90000};
    m_context = context;
    m_stream = stream;
    return 0;
}

void FFOutputTcpStream::closeOutput()
{
    if (!m_context)
        return;
    if (m_headerWritten)
        av_write_trailer(m_context);
    avio_closep(&m_context->pb);
    avformat_free_context(m_context);
    m_context = nullptr;
    m_stream = nullptr;
    m_headerWritten = false;
}

// Waits for one client. A listen that fails at once (address in use, say)
// is retried with a growing pause instead of spinning.
int FFOutputTcpStream::ThreadProc()
{
    std::lock_guard<std::mutex> lock(m_lock);
    int retryMs = kFirstRetryMs;
    while (!m_stop.load()) {
        const int opened = openOutput();
        if (opened == 0) {
            qCInfo(lcOutputs, "preview stream %s: client connected", FFMuxer::RedactUrl(m_url).c_str());
            break;
        }
        if (opened == 1)
            break;
        qCDebug(lcOutputs, "preview stream %s: listen failed: %s", FFMuxer::RedactUrl(m_url).c_str(),
                ffmpegErrorText(opened).c_str());
        for (int waited = 0; waited < retryMs && !m_stop.load(); waited += kFirstRetryMs)
            sleepPrecise(kFirstRetryMs);
        retryMs = std::min(retryMs * 2, kLongestRetryMs);
    }
    m_connecting.store(false);
    return 0;
}

int FFOutputTcpStream::WritePacket(AVPacket* packet)
{
    if (m_connecting.load())
        return 0;
    std::unique_lock<std::mutex> lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock() || !m_context)
        return 0;
    if (!m_headerWritten) {
        const int written = avformat_write_header(m_context, nullptr);
        if (written < 0) {
            lock.unlock();
            Stop();
            Start();
            return written;
        }
        m_headerWritten = true;
    }
    AVPacket* copy = av_packet_clone(packet);
    if (!copy)
        return AVERROR(ENOMEM);
    av_packet_rescale_ts(copy, m_encoder->Context()->time_base, m_stream->time_base);
    copy->stream_index = m_stream->index;
    int result = av_interleaved_write_frame(m_context, copy);
    av_packet_free(&copy);
    if (result >= 0) {
        avio_flush(m_context->pb);
        return result;
    }
    // The client left: listen again for the next one.
    lock.unlock();
    Stop();
    Start();
    return result;
}
