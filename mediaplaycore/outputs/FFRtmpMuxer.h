#pragma once
// FLV over RTMP. Pushing: the first connection is opened by Open; when the
// connection breaks the thread reconnects up to ten times, 3 s apart, and
// tells the host through play-status events (retrying, recovered, ended).
// Listening: the thread waits for a client, serves it, and waits again; no
// events. The stream's time stamps start at 0.
#include "outputs/FFMuxer.h"

class FFRtmpMuxer final : public FFMuxer {
public:
    static constexpr int kRetries = 10;
    static constexpr int kRetryDelayMs = 3000;
    static constexpr int kRelistenDelayMs = 500;

    FFRtmpMuxer(const std::string& url, bool listen);
    ~FFRtmpMuxer() override;

    void Close() override;
    // The pause before each reconnect of muxers made from now on; tests
    // shorten it.
    static void SetRetryDelay(int ms) { s_retryDelayMs.store(ms); }
    int RemainingRetries() const { return m_retries.load(); }

protected:
    int ThreadProc() override;

private:
    int pushLoop();
    int listenLoop();
    void postStatus(int32_t code) const;
    int exitWith(int result);

    std::atomic<int> m_retries{kRetries};
    static std::atomic<int> s_retryDelayMs;
    const int m_retryDelayMs;
};
