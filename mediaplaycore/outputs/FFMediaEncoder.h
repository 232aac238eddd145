#pragma once
// One FFmpeg encoder context, optionally with its own "Encoder" thread and a
// bounded frame queue, handing every packet to its receivers. The video and
// audio variants set the context up for their media.
#include "engine/CThread.h"
#include "outputs/IFFEncoderDelegate.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

struct AVDictionary;
struct AVThreadMessageQueue;

class FFMediaEncoder : public CThread {
public:
    ~FFMediaEncoder() override;

    // 0, or a negative code (-1 without a codec).
    virtual int Open();
    // Applies the drop rule, then queues the frame (threaded) or encodes it.
    // The caller keeps its frame.
    virtual int SendFrame(AVFrame* frame);
    // Packets delivered, or a negative FFmpeg error.
    virtual int EncodeFrame(AVFrame* frame);

    void SetThreaded() { m_threaded = true; }
    void SetGlobalHeader() { m_globalHeader = true; }
    void SetBitRate(int64_t bitsPerSecond);
    void SetOption(const char* name, const char* value);
    int AddReceiver(IFFEncoderDelegate* receiver);
    void RemoveReceiver(IFFEncoderDelegate* receiver);
    // Ends the frame queue so that pending senders return.
    void Abort();
    // Ends the queue, waits for the thread, drains and closes the codec.
    void Stop();

    AVCodecContext* Context() const { return m_context; }
    bool IsVideo() const { return m_context && m_context->codec_type == AVMEDIA_TYPE_VIDEO; }
    bool IsOpen() const { return m_context && avcodec_is_open(m_context); }
    int64_t DroppedFrames() const { return m_dropped.load(); }
    int64_t FramesSent() const { return m_framesSent.load(); }
    int64_t PacketCount() const { return m_packets.load(); }
    int LastError() const { return m_lastError.load(); }

    FFMediaEncoder(const FFMediaEncoder&) = delete;
    FFMediaEncoder& operator=(const FFMediaEncoder&) = delete;

protected:
    // Prefers the named encoder (libx264 and the like), else FFmpeg's first for the id.
    FFMediaEncoder(int codecId, const char* preferredName, int queueCapacity);
    int ThreadProc() override;
    // Hands one packet to every receiver, in order.
    void deliver(AVPacket* packet);
    int receivePackets();

    AVCodecContext* m_context = nullptr;
    const AVCodec* m_codec = nullptr;

private:
    int drain();

    AVThreadMessageQueue* m_queue = nullptr;
    int m_queueCapacity;
    bool m_threaded = false;
    bool m_globalHeader = false;
    AVDictionary* m_options = nullptr;
    std::mutex m_receiversLock;
    std::vector<IFFEncoderDelegate*> m_receivers;
    int64_t m_lastTime = AV_NOPTS_VALUE;
    std::atomic<int> m_lastError{0};
    std::atomic<int64_t> m_dropped{0};
    std::atomic<int64_t> m_framesSent{0};
    std::atomic<int64_t> m_packets{0};
};
