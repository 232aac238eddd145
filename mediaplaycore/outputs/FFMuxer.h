#pragma once
// Interleaves the packets of one or more encoders and writes them through
// FFmpeg's container and protocol layer. The base writes a file; the network
// variants keep going when the connection breaks. In threaded mode the
// encoders' threads only queue packets and the "Muxer" thread writes them in
// time-stamp order.
#include "engine/CThread.h"
#include "outputs/IFFEncoderDelegate.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

struct AVThreadMessageQueue;
struct sockaddr_in;
class FFMediaEncoder;

class FFMuxer : public IFFEncoderDelegate, public CThread {
public:
    FFMuxer(const std::string& url, const char* container, bool deferredOpen);
    ~FFMuxer() override;

    // The stream's index, or a negative code.
    int AddStream(FFMediaEncoder* encoder, AVRational timeBase);
    bool NeedsGlobalHeader() const;
    void SetThreaded() { m_threaded = true; }
    void SetOption(const char* name, const char* value);
    void SetOwner(void* owner) { m_owner = owner; }
    // Ends every stream queue; a writer drains what is queued and then ends.
    void EndQueues();

    // 0, a negative FFmpeg code, or -1 without an output context.
    virtual int Open();
    // Drains the queues, waits for the thread, writes the trailer, closes the I/O.
    virtual void Close();
    // Stopping soon: a listening muxer stops waiting for its client and
    // writing to it at once (nothing of a listen's stream is kept); files
    // and pushed streams still finish in Close.
    void Interrupt();
    bool IsStopping() const { return m_stop.load() != 0; }

    void OnEncodedPacket(AVPacket* packet, FFMediaEncoder* encoder) override;

    int64_t PacketCount() const { return m_packets.load(); }
    int LastError() const { return m_lastError.load(); }
    bool IsIoOpen() const;
    // The URL with its path and query left out (they may hold a stream key).
    const std::string& LogName() const { return m_logName; }
    static std::string RedactUrl(const std::string& url);

protected:
    struct MuxerStream {
        FFMediaEncoder* encoder = nullptr;
        AVStream* stream = nullptr;
        // The encoder's parameters as the stream was added: a reconnect on
        // the muxer's thread describes its new stream from these, never from
        // the encoder's context, which a stop drains and frees on its own
        // thread meanwhile.
        AVCodecParameters* parameters = nullptr;
        AVRational timeBase{1, 1000};
        int capacity = 0;
        AVPacket* head = nullptr;
        AVThreadMessageQueue* queue = nullptr;
        bool ended = false;
        ~MuxerStream();
    };

    int ThreadProc() override;
    int openIo();
    void closeIo();
    int writeLoop();
    int writePacket(MuxerStream& entry, AVPacket* packet);
    void shiftToZero(AVPacket* packet, AVRational timeBase);
    // After a broken connection: a fresh output context with the same streams.
    int reset();
    // An I/O result with the far end's hang-up (AVERROR_EOF) told as a
    // broken connection: here AVERROR_EOF stands for the queues' end, which
    // ends the writer for good.
    static int hangUpAsBroken(int result) { return result == AVERROR_EOF ? AVERROR(ECONNRESET) : result; }
    void reopenQueues();
    // Time stamps of the whole stream shifted so that its first packet is at 0.
    void stampFromZero() { m_stampFromZero = true; }
    void setStopping() { m_stop.store(1); }
    void clearStopping() { m_stop.store(0); }
    void* owner() const { return m_owner; }
    // Sleeps in short steps so that a stop is seen at once; false when stopping.
    bool pause(int ms);
    // Ends a listen's wait for its client (the thread then sees the stop mark).
    void wakeListen();
    // The IPv4 address and port of "scheme://host:port..."; false otherwise.
    static bool listenAddress(const std::string& url, sockaddr_in* address);

    std::string m_url;
    std::string m_logName;
    std::string m_container;
    bool m_listen = false;
    // Listens for clients (MPEG-TS over TCP, RTMP in listen mode).
    bool m_servesClients = false;
    std::atomic<int> m_lastError{0};

private:
    static int interruptCallback(void* opaque);
    int addStreamEntry(FFMediaEncoder* encoder, AVRational timeBase, std::unique_ptr<MuxerStream>& out);
    MuxerStream* findEntry(FFMediaEncoder* encoder) const;
    MuxerStream* nextEntry(bool* allEnded);

    mutable std::mutex m_lock;
    AVFormatContext* m_context = nullptr;
    std::vector<std::unique_ptr<MuxerStream>> m_streams;
    AVDictionary* m_options = nullptr;
    bool m_threaded = false;
    bool m_headerWritten = false;
    bool m_deferredOpen = false;
    bool m_opened = false;
    bool m_stampFromZero = false;
    bool m_stampBaseTaken = false;
    int64_t m_stampBaseMs = 0;
    std::atomic<int> m_stop{0};
    std::atomic<bool> m_opening{false};  // in avio_open2, outside the lock
    std::atomic<int64_t> m_packets{0};
    void* m_owner = nullptr;
};
