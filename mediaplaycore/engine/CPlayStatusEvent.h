#pragma once
// Delivers play-status records to the host callback, in posting order, from
// one worker thread named "CPlayStatusEvent". Process-wide, created on first
// use. Posting never calls into the host from an engine worker: a queued post
// costs one lock and a copy. Play lists post directly instead and are told
// on their own thread (the host must not wait for the render thread there).
//
// A host that stalls never makes an engine thread wait and never loses an
// event it acts on: life-cycle events (opened, open failed, play complete,
// closing, closed, ends with an error, items and outputs) are always queued.
// Once the queue is long, a progress-like event (a play state in between, a
// clock note, an encode percentage) replaces the older one of the same
// object and code still waiting, so memory stays bounded by the number of
// objects rather than by how long the host stalls.
//
// The worker takes every waiting record at once and is woken only when it
// waits for an empty queue: a burst (thousands of render items destroyed in
// one frame) costs one wake-up, not one a record on the posting thread and on
// the worker.
#include "engine/CThread.h"
#include "interfaces/PlayerTypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>

struct IVideoPlayerCallback;

class CPlayStatusEvent : public CThread {
public:
    // From this many records waiting on, progress-like records are folded.
    static constexpr size_t kFoldFrom = 1024;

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
    // the calling thread. Queued: appended (folded into a newer copy when the
    // queue is long and the record is progress-like).
    bool postEvent(const PLAY_STATUS_EVENT& record, bool queued = true);
    // Waits until every record posted so far was delivered; false on time-out.
    bool flush(int timeoutMs);
    // Whether a record may replace an older one of its object and code.
    static bool IsFoldable(const PLAY_STATUS_EVENT& record);
    // Older records replaced by a newer one before the host took them.
    uint64_t foldedCount() const { return m_folded.load(); }
    // The most records that were waiting at once.
    size_t peakQueued() const { return m_peak.load(); }

private:
    // instance() with the instance lock held.
    static CPlayStatusEvent* instanceLocked();
    CPlayStatusEvent() = default;
    ~CPlayStatusEvent() override = default;
    int ThreadProc() override;

    struct FoldKey {
        int32_t code;
        int32_t kind;
        int64_t object;
        bool operator==(const FoldKey& o) const { return code == o.code && kind == o.kind && object == o.object; }
    };
    struct FoldKeyHash {
        size_t operator()(const FoldKey& k) const;
    };
    using Queue = std::list<PLAY_STATUS_EVENT>;
    // Caller holds m_mutex.
    void append(const PLAY_STATUS_EVENT& record);
    // Worker, without the lock: hands the records to the host in order.
    void deliver(const Queue& batch);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    Queue m_queue;
    // The newest queued progress-like record of each object and code.
    std::unordered_map<FoldKey, Queue::iterator, FoldKeyHash> m_newest;
    // Read by the worker between the records of a batch, without the lock.
    std::atomic<bool> m_closing{false};
    bool m_delivering = false;
    std::atomic<uint32_t> m_workerThreadId{0};
    std::atomic<uint64_t> m_folded{0};
    std::atomic<size_t> m_peak{0};
    std::atomic<IVideoPlayerCallback*> m_callback{nullptr};
};
