#pragma once
// Delivers play-status records to the host callback, in posting order, from
// one worker thread named "CPlayStatusEvent". Process-wide, created on first
// use. Posting never calls into the host from an engine worker: a queued post
// costs one lock and a copy. Play lists post directly instead and are told
// on their own thread (the host must not wait for the render thread there).
#include "engine/CThread.h"
#include "interfaces/PlayerTypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

struct IVideoPlayerCallback;

class CPlayStatusEvent : public CThread {
public:
    // Records waiting beyond this are dropped and counted, never waited for.
    static constexpr size_t kMaxQueued = 4096;

    // The instance, created on first use; null once the engine has shut it
    // down, until a new engine root reopens it.
    static CPlayStatusEvent* instance();
    // Stops the worker, drops undelivered records, deletes the object and sets
    // the exit mark, so later posts find no instance and are dropped.
    static void shutdown();
    // Clears the exit mark (a new engine root starts).
    static void reopen();
    // Queues through the current instance; dropped when there is none.
    static void post(int32_t code, int32_t kind, int64_t value, int64_t extra = 0);

    // Stores the callback; once this returns, a callback replaced here is no
    // longer being called by the worker (unless called from inside it).
    void setCallback(IVideoPlayerCallback* callback);
    // False when no callback is set (dropped). Not queued: delivered now on
    // the calling thread. Queued: appended, or dropped and counted when full.
    bool postEvent(const PLAY_STATUS_EVENT& record, bool queued = true);
    // Waits until every record posted so far was delivered; false on time-out.
    bool flush(int timeoutMs);
    // Records dropped because the queue was full.
    uint64_t droppedCount() const { return m_dropped.load(); }

private:
    CPlayStatusEvent() = default;
    ~CPlayStatusEvent() override = default;
    int ThreadProc() override;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    std::deque<PLAY_STATUS_EVENT> m_queue;
    bool m_closing = false;
    bool m_delivering = false;
    std::atomic<uint32_t> m_workerThreadId{0};
    std::atomic<uint64_t> m_dropped{0};
    std::atomic<IVideoPlayerCallback*> m_callback{nullptr};
};
