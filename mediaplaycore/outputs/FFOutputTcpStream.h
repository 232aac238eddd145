#pragma once
// One preview stream: MPEG-TS to one TCP client. Its thread waits for a
// client on the listening URL; packets are dropped while nobody is connected,
// so the shared encoder never waits. A client that leaves makes the stream
// listen again, and the next client starts with a fresh header.
#include "engine/CThread.h"
#include "outputs/IFFEncoderDelegate.h"

#include <atomic>
#include <mutex>
#include <string>

struct AVFormatContext;
struct AVStream;

class FFOutputTcpStream final : public IFFEncoderDelegate, private CThread {
public:
    static constexpr size_t kMaxUrl = 4095;
    static constexpr int kIoTimeoutMs = 10000;

    FFOutputTcpStream(const std::string& url, FFMediaEncoder* encoder);
    ~FFOutputTcpStream();

    bool Start();
    void Stop();
    // Writes a packet of the encoder; 0 when dropped or written.
    int WritePacket(AVPacket* packet);
    void OnEncodedPacket(AVPacket* packet, FFMediaEncoder*) override { WritePacket(packet); }

    bool IsConnected() const { return !m_connecting.load() && m_context; }
    const std::string& Url() const { return m_url; }

private:
    int ThreadProc() override;
    static int interruptCallback(void* opaque);
    // 0 when a client is connected, 1 when interrupted, else a negative code.
    int openOutput();
    void closeOutput();

    std::string m_url;
    FFMediaEncoder* m_encoder;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_connecting{false};
    bool m_headerWritten = false;
    AVFormatContext* m_context = nullptr;
    AVStream* m_stream = nullptr;
    std::mutex m_lock;
};
