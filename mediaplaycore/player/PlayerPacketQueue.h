#pragma once
// A queue of demuxed packets between the player engine's read thread and one
// decoder thread. Every node carries the serial of the queue when it was put;
// putting the process-wide flush marker starts a new serial, which is how
// packets, frames and clocks from before a seek are recognised as stale.
#include <SDL2/SDL_mutex.h>

#include <atomic>
#include <cstdint>

struct AVPacket;

class PlayerPacketQueue {
public:
    // Bookkeeping bytes counted per node on top of the packet's own size.
    static constexpr int kNodeOverhead = 104;

    // The marker packet shared by every engine; its data points at itself.
    static AVPacket* flushMarker();
    static bool isFlushMarker(const AVPacket* packet);

    PlayerPacketQueue() = default;
    ~PlayerPacketQueue();
    PlayerPacketQueue(const PlayerPacketQueue&) = delete;
    PlayerPacketQueue& operator=(const PlayerPacketQueue&) = delete;

    // Creates the lock and condition; the queue starts aborted. Negative on failure.
    int init();
    // Frees every node and the lock and condition.
    void destroy();

    // Takes the packet (moved out of the caller's, or the flush marker
    // itself); -1 when aborted, the packet then freed unless it is the marker.
    int put(AVPacket* packet);
    // An empty packet of that stream: the decoder's end-of-stream signal.
    int putEmpty(int streamIndex);
    // The next packet (owned by the caller unless it is the flush marker) and
    // its serial; blocks while empty when asked to. 1 with a packet, 0 when
    // empty and not blocking, -1 when aborted.
    int get(AVPacket** packet, bool block, int* serial);
    void flush();
    void abort();
    // Clears the abort flag and puts the flush marker.
    void start();

    // Changed under the lock, read without it by the read thread, the
    // picture timing and the sound callback.
    int packetCount() const { return m_count.load(std::memory_order_relaxed); }
    int byteSize() const { return m_size.load(std::memory_order_relaxed); }
    int64_t duration() const { return m_duration.load(std::memory_order_relaxed); }
    bool aborted() const { return m_abort; }
    int serial() const { return m_serial.load(); }
    const std::atomic<int>* serialAddress() const { return &m_serial; }

private:
    struct Node {
        AVPacket* packet;
        Node* next;
        int serial;
    };
    int putLocked(AVPacket* packet);

    Node* m_first = nullptr;
    Node* m_last = nullptr;
    std::atomic<int> m_count{0};
    std::atomic<int> m_size{0};
    std::atomic<int64_t> m_duration{0};
    // Read without the lock by the threads waiting on other queues.
    std::atomic<bool> m_abort{true};
    std::atomic<int> m_serial{0};
    SDL_mutex* m_mutex = nullptr;
    SDL_cond* m_cond = nullptr;
};
