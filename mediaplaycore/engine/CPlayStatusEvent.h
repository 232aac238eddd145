#pragma once
// Delivers play-status records to the host callback, in posting order, from
// one worker thread named "CPlayStatusEvent". Process-wide, created on first use.
#include "engine/CThread.h"
#include "interfaces/PlayerTypes.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

struct IVideoPlayerCallback;

class CPlayStatusEvent : public CThread {
public:
    static CPlayStatusEvent* instance();
    // Stops the worker, drops undelivered records and deletes the object; the
    // next use creates a new one.
    static void shutdown();
    // Posts through the current instance (creating it when needed).
    static void post(int32_t code, int32_t kind, int64_t value, int64_t extra = 0);

    void SetCallback(IVideoPlayerCallback* callback) { m_callback.store(callback); }
    // Copies the record into the queue and returns at once.
    void postEvent(const PLAY_STATUS_EVENT& record);
    // Waits until every record posted so far was delivered; false on time-out.
    bool flush(int timeoutMs);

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
    std::atomic<IVideoPlayerCallback*> m_callback{nullptr};
};
