#pragma once
// A bounded, blocking first-in first-out list of samples between one producer
// and one consumer thread. Markers (end, seek, loop) are never held back by
// the capacity, so they always reach the consumer. The queue owns what it holds.
#include "sources/CMediaSample.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

class CQueue {
public:
    static constexpr int32_t kUnbounded = 0x7fffffff;

    CQueue() = default;
    ~CQueue();

    // The first call stores name and capacity and makes the queue usable;
    // later calls (until Close) change nothing. Always true.
    bool Init(const char* name, int32_t capacity);
    // Capacity after Init (the video decoder sets the final depth when it opens).
    void SetCapacity(int32_t capacity);
    void Start();
    // Wakes every blocked Push and Pop; both then return at once.
    void Abort();
    // Aborts, frees every sample and makes the queue wait for a new Init.
    void Close();
    void Flush();

    // 1 when queued; 0 when the queue is aborted or not initialised (the sample is freed).
    int Push(SamplePtr sample);
    // Blocks until a sample is there; null when aborted.
    SamplePtr Pop();
    bool TryPop(SamplePtr* sample);
    // Looks at the head and the one behind it (null when there is none) without removing.
    bool Peek(CMediaSample** first, CMediaSample** second);
    // Blocks until `count` samples or an end marker are queued, at most
    // `timeoutMs`; false on the time-out, or when aborted or not initialised.
    bool WaitForSamples(int32_t count, int timeoutMs);

    int32_t Count() const { return m_count.load(); }
    int64_t Bytes() const { return m_bytes.load(); }
    int32_t Counted() const;
    int64_t DurationTotal() const;
    int32_t Capacity() const;
    bool IsAborted() const { return m_aborted.load(); }
    std::string Name() const;

    CQueue(const CQueue&) = delete;
    CQueue& operator=(const CQueue&) = delete;

private:
    void removeHead(SamplePtr* out);
    void clearLocked();

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<SamplePtr> m_samples;
    int64_t m_durationTotal = 0;
    std::atomic<int32_t> m_count{0};
    int32_t m_counted = 0;
    int32_t m_capacity = -1;
    std::atomic<bool> m_aborted{false};
    bool m_initialised = false;
    std::atomic<int64_t> m_bytes{0};
    std::string m_name;
};
