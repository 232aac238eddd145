#pragma once
// MPEG-TS to one TCP client at a time: the "TcpMuxer" thread listens on the
// URL (which carries "?listen=1"), writes while the client reads, and listens
// again after the client leaves, so every client starts with a fresh header.
#include "outputs/FFMuxer.h"

class FFTcpMuxer final : public FFMuxer {
public:
    static constexpr int kRelistenDelayMs = 3000;

    explicit FFTcpMuxer(const std::string& url);
    ~FFTcpMuxer() override;

    int Open() override;
    void Close() override;
    // The pause before the first listen of muxers made from now on (the
    // encoders get going meanwhile); tests shorten it.
    static void SetStartDelay(int ms) { s_startDelayMs.store(ms); }

protected:
    int ThreadProc() override;

private:
    static std::atomic<int> s_startDelayMs;
    const int m_startDelayMs;
};
