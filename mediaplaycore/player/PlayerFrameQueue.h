#pragma once
// A small ring of decoded frames (pictures, sample blocks or subtitles)
// between a decoder thread and the presentation. A keep-last queue leaves the
// frame just shown in place, so the picture can be redrawn while paused.
#include "player/PlayerPacketQueue.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <SDL2/SDL_mutex.h>

#include <atomic>

struct PlayerFrame {
    AVFrame* frame = nullptr;
    AVSubtitle sub{};
    int serial = 0;
    double pts = 0;       // seconds, NaN when unknown
    double duration = 0;  // seconds
    int64_t pos = -1;     // byte position in the file
    int width = 0;
    int height = 0;
    int format = -1;
    AVRational sar{0, 1};
    bool uploaded = false;
    bool flipVertical = false;
};

class PlayerFrameQueue {
public:
    static constexpr int kMaxSize = 16;

    PlayerFrameQueue() = default;
    ~PlayerFrameQueue();
    PlayerFrameQueue(const PlayerFrameQueue&) = delete;
    PlayerFrameQueue& operator=(const PlayerFrameQueue&) = delete;

    // Negative on failure (logged).
    int init(PlayerPacketQueue* packets, int capacity, bool keepLast);
    void destroy();
    void signal();

    // A slot to fill, waiting while full; null once the feeding packet queue is aborted.
    PlayerFrame* peekWritable();
    void push();
    // The next frame to show, waiting while none; null once aborted.
    PlayerFrame* peekReadable();
    PlayerFrame* peek();
    PlayerFrame* peekNext();
    PlayerFrame* peekLast();
    void next();
    // Read without the lock by the threads on either side.
    int remaining() const { return m_size.load() - m_shown.load(); }
    bool hasShown() const { return m_shown.load() != 0; }
    SDL_mutex* mutex() const { return m_mutex; }

private:
    static void unref(PlayerFrame* frame);

    PlayerFrame m_queue[kMaxSize];
    int m_readIndex = 0;
    int m_writeIndex = 0;
    std::atomic<int> m_size{0};
    int m_capacity = 0;
    bool m_keepLast = false;
    std::atomic<int> m_shown{0};
    SDL_mutex* m_mutex = nullptr;
    SDL_cond* m_cond = nullptr;
    PlayerPacketQueue* m_packets = nullptr;
};
