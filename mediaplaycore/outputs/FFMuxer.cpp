#include "outputs/FFMuxer.h"

#include "outputs/FFMediaEncoder.h"
#include "outputs/OutputsLog.h"
#include "sources/MediaUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

extern "C" {
#include <libavutil/threadmessage.h>
}

namespace {
constexpr int kVideoQueue = 3;
constexpr int kAudioQueue = 200;
constexpr int kPauseStepMs = 10;
constexpr int kWakeConnectMs = 50;
const AVRational kMillisecond{1, 1000};

void freeQueuedPacket(void* element)
{
    av_packet_free(static_cast<AVPacket**>(element));
}
} // namespace

FFMuxer::MuxerStream::~MuxerStream()
{
    av_packet_free(&head);
    avcodec_parameters_free(&parameters);
    if (queue)
        av_thread_message_queue_free(&queue);
}

std::string FFMuxer::RedactUrl(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return url;
    const size_t path = url.find_first_of("/?", scheme + 3);
    std::string host = url.substr(0, path);
    // Credentials in the authority are as secret as the stream key.
    const size_t at = host.find('@', scheme + 3);
    if (at != std::string::npos)
        host = host.substr(0, scheme + 3) + "***@" + host.substr(at + 1);
    return path == std::string::npos ? host : host + "/***";
}

FFMuxer::FFMuxer(const std::string& url, const char* container, bool deferredOpen)
    : m_url(url), m_logName(RedactUrl(url)), m_container(container), m_deferredOpen(deferredOpen)
{
    avformat_alloc_output_context2(&m_context, nullptr, container, url.c_str());
    if (m_context) {
        m_context->interrupt_callback.callback = interruptCallback;
        m_context->interrupt_callback.opaque = this;
    }
}

FFMuxer::~FFMuxer()
{
    if (m_opened)
        Close();
    av_dict_free(&m_options);
    m_streams.clear();
    if (m_context)
        closeIo();
    avformat_free_context(m_context);
}

int FFMuxer::interruptCallback(void* opaque)
{
    return static_cast<FFMuxer*>(opaque)->IsStopping() ? 1 : 0;
}

void FFMuxer::SetOption(const char* name, const char* value)
{
    av_dict_set(&m_options, name, value, 0);
}

bool FFMuxer::NeedsGlobalHeader() const
{
    return m_context && (m_context->oformat->flags & AVFMT_GLOBALHEADER);
}

bool FFMuxer::IsIoOpen() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_context && ((m_context->oformat->flags & AVFMT_NOFILE) || m_context->pb);
}

int FFMuxer::addStreamEntry(FFMediaEncoder* encoder, AVRational timeBase, std::unique_ptr<MuxerStream>& out)
{
    auto entry = std::make_unique<MuxerStream>();
    entry->encoder = encoder;
    entry->timeBase = timeBase;
    entry->capacity = encoder->IsVideo() ? kVideoQueue : kAudioQueue;
    entry->stream = avformat_new_stream(m_context, nullptr);
    if (!entry->stream)
        return AVERROR(ENOMEM);
    entry->parameters = avcodec_parameters_alloc();
    if (!entry->parameters)
        return AVERROR(ENOMEM);
    int result = avcodec_parameters_from_context(entry->parameters, encoder->Context());
    if (result < 0)
        return result;
    result = avcodec_parameters_copy(entry->stream->codecpar, entry->parameters);
    if (result < 0)
        return result;
    entry->stream->time_base = timeBase;
    result = av_thread_message_queue_alloc(&entry->queue, static_cast<unsigned>(entry->capacity), sizeof(AVPacket*));
    if (result < 0)
        return result;
    av_thread_message_queue_set_free_func(entry->queue, freeQueuedPacket);
    out = std::move(entry);
    return out->stream->index;
}

int FFMuxer::AddStream(FFMediaEncoder* encoder, AVRational timeBase)
{
    if (!m_context || !encoder || !encoder->Context())
        return -1;
    std::lock_guard<std::mutex> lock(m_lock);
    std::unique_ptr<MuxerStream> entry;
    const int index = addStreamEntry(encoder, timeBase, entry);
    if (index >= 0)
        m_streams.push_back(std::move(entry));
    return index;
}

void FFMuxer::EndQueues()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& entry : m_streams) {
        av_thread_message_queue_set_err_send(entry->queue, AVERROR_EOF);
        av_thread_message_queue_set_err_recv(entry->queue, AVERROR_EOF);
    }
}

void FFMuxer::reopenQueues()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (IsStopping())
        return;  // ended for good by a stop
    for (const auto& entry : m_streams) {
        av_thread_message_queue_set_err_send(entry->queue, 0);
        av_thread_message_queue_set_err_recv(entry->queue, 0);
        entry->ended = false;
    }
}

int FFMuxer::openIo()
{
    AVDictionary* options = nullptr;
    AVIOInterruptCB interrupt{};
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_context)
            return -1;
        if (m_listen)
            av_dict_set(&m_options, "listen", "1", 0);
        if ((m_context->oformat->flags & AVFMT_NOFILE) || m_context->pb)
            return 0;
        av_dict_copy(&options, m_options, 0);
        interrupt = m_context->interrupt_callback;
    }
    // A listen waits for its client as long as it takes: without the lock,
    // so that packets made meanwhile are dropped rather than held up (with
    // the encoders and the output's thread behind them), and a stop reaches it.
    AVIOContext* io = nullptr;
    m_opening.store(true);
    const int result = avio_open2(&io, m_url.c_str(), AVIO_FLAG_WRITE, &interrupt, &options);
    m_opening.store(false);
    av_dict_free(&options);
    if (result < 0)
        return result;
    std::lock_guard<std::mutex> lock(m_lock);
    m_context->pb = io;
    return 0;
}

bool FFMuxer::listenAddress(const std::string& url, sockaddr_in* address)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return false;
    const size_t end = url.find_first_of("/?", scheme + 3);
    const std::string authority = url.substr(scheme + 3, end == std::string::npos ? std::string::npos : end - scheme - 3);
    const size_t colon = authority.rfind(':');
    if (colon == std::string::npos || colon + 1 >= authority.size())
        return false;
    std::string host = authority.substr(0, colon);
    const int port = std::atoi(authority.c_str() + colon + 1);
    if (port <= 0 || port > 65535)
        return false;
    // A listen on every interface is reached on loopback.
    if (host.empty() || host == "0.0.0.0")
        host = "127.0.0.1";
    *address = sockaddr_in{};
    address->sin_family = AF_INET;
    address->sin_port = htons(uint16_t(port));
    return inet_pton(AF_INET, host.c_str(), &address->sin_addr) == 1;
}

void FFMuxer::wakeListen()
{
    if (!m_servesClients || !m_opening.load())
        return;
    // FFmpeg looks at the stop mark between polls a tenth of a second long; a
    // connection of our own ends the wait at once, and the thread then sees
    // the mark and closes it.
    sockaddr_in address{};
    if (!listenAddress(m_url, &address))
        return;
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == EINPROGRESS) {
        pollfd waiting{socket, POLLOUT, 0};
        ::poll(&waiting, 1, kWakeConnectMs);
    }
    ::close(socket);
}

void FFMuxer::Interrupt()
{
    if (!m_servesClients)
        return;  // a file or a pushed stream finishes what it has
    setStopping();
    // Encoders sending into a full queue that nobody will drain go on.
    EndQueues();
    wakeListen();
}

void FFMuxer::closeIo()
{
    if (m_context && !(m_context->oformat->flags & AVFMT_NOFILE) && m_context->pb)
        avio_closep(&m_context->pb);
}

int FFMuxer::Open()
{
    if (!m_deferredOpen) {
        if (!m_context)
            return -1;
        const int opened = openIo();
        if (opened < 0) {
            qCWarning(lcOutputs, "cannot open %s: %s", m_logName.c_str(), ffmpegErrorText(opened).c_str());
            return opened;
        }
    }
    clearStopping();
    if (m_threaded && !Start("Muxer"))
        return -1;
    m_opened = true;
    return 0;
}

void FFMuxer::OnEncodedPacket(AVPacket* packet, FFMediaEncoder* encoder)
{
    AVPacket* copy = nullptr;
    MuxerStream* entry = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        entry = findEntry(encoder);
        if (!entry)
            return;
        copy = av_packet_clone(packet);
        if (!copy)
            return;
        av_packet_rescale_ts(copy, encoder->Context()->time_base, entry->timeBase);
        copy->stream_index = entry->stream->index;
        if (!m_threaded) {
            writePacket(*entry, copy);
            av_packet_free(&copy);
            return;
        }
        const bool ioOpen = (m_context->oformat->flags & AVFMT_NOFILE) || m_context->pb;
        if (!ioOpen) {
            av_packet_free(&copy);
            return;
        }
    }
    // Waits while the queue is full; the writer empties it without the lock.
    if (av_thread_message_queue_send(entry->queue, &copy, 0) < 0)
        av_packet_free(&copy);
}

FFMuxer::MuxerStream* FFMuxer::findEntry(FFMediaEncoder* encoder) const
{
    for (const auto& entry : m_streams)
        if (entry->encoder == encoder)
            return entry.get();
    return nullptr;
}

// Writes one packet (time stamps in the entry's time base); caller holds the lock.
int FFMuxer::writePacket(MuxerStream& entry, AVPacket* packet)
{
    if (!m_headerWritten) {
        AVDictionary* options = nullptr;
        av_dict_copy(&options, m_options, 0);
        const int written = avformat_write_header(m_context, &options);
        av_dict_free(&options);
        if (written < 0)
            return written;
        m_headerWritten = true;
    }
    av_packet_rescale_ts(packet, entry.timeBase, entry.stream->time_base);
    if (m_stampFromZero)
        shiftToZero(packet, entry.stream->time_base);
    ++m_packets;
    packet->stream_index = entry.stream->index;
    const int result = av_interleaved_write_frame(m_context, packet);
    if (result >= 0) {
        if (m_context->pb)
            avio_flush(m_context->pb);
    } else {
        av_log(nullptr, AV_LOG_DEBUG, "send packet failed\n");
    }
    return result;
}

// The first packet written fixes the base; a packet of another stream that
// started a little earlier is held at 0 rather than given a negative time.
void FFMuxer::shiftToZero(AVPacket* packet, AVRational timeBase)
{
    const int64_t first = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
    if (!m_stampBaseTaken && first != AV_NOPTS_VALUE) {
        m_stampBaseMs = av_rescale_q(first, timeBase, kMillisecond);
        m_stampBaseTaken = true;
    }
    const int64_t base = av_rescale_q(m_stampBaseMs, kMillisecond, timeBase);
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts = std::max<int64_t>(packet->dts - base, 0);
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts = std::max<int64_t>(packet->pts - base, packet->dts != AV_NOPTS_VALUE ? packet->dts : 0);
}

bool FFMuxer::pause(int ms)
{
    for (int waited = 0; waited < ms && !IsStopping(); waited += kPauseStepMs)
        sleepPrecise(kPauseStepMs);
    return !IsStopping();
}

// The entry whose waiting packet has the smallest time; null when none waits.
FFMuxer::MuxerStream* FFMuxer::nextEntry(bool* allEnded)
{
    MuxerStream* chosen = nullptr;
    *allEnded = !m_streams.empty();
    for (const auto& entry : m_streams) {
        while (!entry->head) {
            AVPacket* packet = nullptr;
            const int received = av_thread_message_queue_recv(entry->queue, &packet, AV_THREAD_MESSAGE_NONBLOCK);
            if (received < 0) {
                entry->ended = received != AVERROR(EAGAIN);
                break;
            }
            if (packet->pts == AV_NOPTS_VALUE) {
                av_packet_free(&packet);
                continue;
            }
            entry->head = packet;
            entry->ended = false;
        }
        if (!entry->ended || entry->head)
            *allEnded = false;
        if (entry->head
            && (!chosen || av_compare_ts(entry->head->pts, entry->timeBase, chosen->head->pts, chosen->timeBase) < 0))
            chosen = entry.get();
    }
    return chosen;
}

int FFMuxer::writeLoop()
{
    for (;;) {
        // A stopping listener drops what is queued: its client goes away anyway.
        if (m_servesClients && IsStopping())
            return AVERROR_EXIT;
        int result = 0;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            bool allEnded = false;
            MuxerStream* chosen = nextEntry(&allEnded);
            if (allEnded)
                return AVERROR_EOF;
            if (!chosen) {
                lock.unlock();
                sleepPrecise(1);
                continue;
            }
            AVPacket* packet = chosen->head;
            chosen->head = nullptr;
            result = writePacket(*chosen, packet);
            av_packet_free(&packet);
        }
        if (result < 0 && result != AVERROR(EAGAIN))
            return m_listen ? AVERROR(EAGAIN) : hangUpAsBroken(result);
    }
}

int FFMuxer::ThreadProc()
{
    const int result = writeLoop();
    m_lastError.store(result);
    if (result < 0 && result != AVERROR_EOF)
        qCWarning(lcOutputs, "writing %s failed: %s", m_logName.c_str(), ffmpegErrorText(result).c_str());
    return result;
}

// The entries and their queues stay (an encoder thread may be sending into
// one); each gets a stream of the fresh context and loses what it held.
int FFMuxer::reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& entry : m_streams)
        av_thread_message_queue_set_err_send(entry->queue, AVERROR_EOF);
    closeIo();
    AVFormatContext* fresh = nullptr;
    const int allocated = avformat_alloc_output_context2(&fresh, nullptr, m_container.c_str(), m_url.c_str());
    m_lastError.store(allocated);
    if (!fresh)
        return allocated;
    fresh->interrupt_callback = m_context->interrupt_callback;
    avformat_free_context(m_context);
    m_context = fresh;
    for (const auto& entry : m_streams) {
        av_packet_free(&entry->head);
        av_thread_message_flush(entry->queue);
        entry->stream = avformat_new_stream(m_context, nullptr);
        if (!entry->stream)
            return AVERROR(ENOMEM);
        const int described = avcodec_parameters_copy(entry->stream->codecpar, entry->parameters);
        if (described < 0)
            return described;
        entry->stream->time_base = entry->timeBase;
    }
    m_headerWritten = false;
    return 0;
}

void FFMuxer::Close()
{
    if (!m_opened)
        return;
    if (m_threaded) {
        EndQueues();
        Wait();
    }
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_context && m_headerWritten) {
        const int written = av_write_trailer(m_context);
        if (written < 0)
            qCWarning(lcOutputs, "cannot finish %s: %s", m_logName.c_str(), ffmpegErrorText(written).c_str());
    }
    closeIo();
    m_headerWritten = false;
    m_opened = false;
}
