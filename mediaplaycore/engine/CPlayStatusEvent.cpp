#include "engine/CPlayStatusEvent.h"

#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IVideoPlayerCallback.h"

#include <chrono>
#include <condition_variable>

namespace {
std::mutex g_statusEventLock;
CPlayStatusEvent* g_statusEvent = nullptr;
bool g_exitMark = false;
// Posts under way on the instance; shutdown deletes it only after they end
// (a file thread closing its file posts while the engine goes away).
int g_posting = 0;
std::condition_variable g_postsDone;
// A callback change waits at most this long for a delivery in progress.
constexpr int kQuiesceTimeoutMs = 2000;
}

CPlayStatusEvent* CPlayStatusEvent::instance()
{
    std::lock_guard<std::mutex> lock(g_statusEventLock);
    return instanceLocked();
}

CPlayStatusEvent* CPlayStatusEvent::instanceLocked()
{
    if (!g_statusEvent && !g_exitMark) {
        g_statusEvent = new CPlayStatusEvent();
        if (!g_statusEvent->Start("CPlayStatusEvent"))
            qCWarning(lcPlayerCore, "the play-status event thread could not be started");
    }
    return g_statusEvent;
}

void CPlayStatusEvent::shutdown()
{
    CPlayStatusEvent* self;
    {
        std::unique_lock<std::mutex> lock(g_statusEventLock);
        g_exitMark = true;
        self = g_statusEvent;
        g_statusEvent = nullptr;
        g_postsDone.wait(lock, [] { return g_posting == 0; });
    }
    if (!self)
        return;
    {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_closing = true;
    }
    self->m_wake.notify_all();
    self->Wait();
    {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_newest.clear();
        self->m_queue.clear();
    }
    delete self;
}

void CPlayStatusEvent::reopen()
{
    std::lock_guard<std::mutex> lock(g_statusEventLock);
    g_exitMark = false;
}

void CPlayStatusEvent::post(int32_t code, int32_t kind, int64_t value, int64_t extra)
{
    CPlayStatusEvent* events;
    {
        std::lock_guard<std::mutex> lock(g_statusEventLock);
        events = instanceLocked();
        if (!events)
            return;
        ++g_posting;
    }
    // Queued: the host's callback never runs here, so shutdown's wait is short.
    events->postEvent(PLAY_STATUS_EVENT{code, kind, value, extra});
    {
        std::lock_guard<std::mutex> lock(g_statusEventLock);
        --g_posting;
    }
    g_postsDone.notify_all();
}

void CPlayStatusEvent::setCallback(IVideoPlayerCallback* callback)
{
    m_callback.store(callback);
    if (OvCurrentThreadId() == m_workerThreadId.load())
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_drained.wait_for(lock, std::chrono::milliseconds(kQuiesceTimeoutMs), [&] { return !m_delivering; }))
        qCWarning(lcPlayerCore, "the host's status callback is still busy after %d ms", kQuiesceTimeoutMs);
}

bool CPlayStatusEvent::postEvent(const PLAY_STATUS_EVENT& record, bool queued)
{
    IVideoPlayerCallback* callback = m_callback.load();
    if (!callback)
        return false;
    if (!queued) {
        callback->OnPlayStatusEvent(&record);
        return true;
    }
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closing)
            return true;
        // A worker delivering a batch looks at the queue again before it waits.
        wake = m_queue.empty() && !m_delivering;
        append(record);
    }
    if (wake)
        m_wake.notify_one();
    return true;
}

size_t CPlayStatusEvent::FoldKeyHash::operator()(const FoldKey& k) const
{
    return std::hash<int64_t>()(k.object) ^ (size_t(uint32_t(k.code)) * 0x9E3779B1u) ^ (size_t(uint32_t(k.kind)) << 7);
}

bool CPlayStatusEvent::IsFoldable(const PLAY_STATUS_EVENT& record)
{
    switch (record.kind) {
    case STATUS_KIND_FILE:
    case STATUS_KIND_PROGRAM:
        switch (record.code) {
        case PS_OPENING:
        case PS_OPENED:
        case PS_OPEN_FAILED:
        case PS_PLAY_COMPLETE:
        case PS_CLOSING:
        case PS_CLOSED:
            return false;
        case PS_STOPED:
            return record.extra == 0;  // a device's end carries its error code
        default:
            return true;
        }
    case STATUS_KIND_CLOCK:
        return true;
    case STATUS_KIND_ENCODING:
        return record.code == STATUS_ENCODE_PROGRESS;
    default:
        return false;  // play lists (never queued), render items and stream outputs
    }
}

void CPlayStatusEvent::append(const PLAY_STATUS_EVENT& record)
{
    const bool foldable = IsFoldable(record);
    const FoldKey key{record.code, record.kind, record.value};
    if (foldable && m_queue.size() >= kFoldFrom) {
        auto older = m_newest.find(key);
        if (older != m_newest.end()) {
            m_queue.erase(older->second);
            m_newest.erase(older);
            const uint64_t folded = m_folded.fetch_add(1) + 1;
            if (folded == 1 || folded % 1000 == 0)
                qCWarning(lcPlayerCore, "the host is slow to take play-status events: %llu replaced by newer ones so far",
                          static_cast<unsigned long long>(folded));
        }
    }
    m_queue.push_back(record);
    if (foldable)
        m_newest[key] = std::prev(m_queue.end());
    if (m_queue.size() > m_peak.load())
        m_peak.store(m_queue.size());
}

bool CPlayStatusEvent::flush(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_drained.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_closing || (m_queue.empty() && !m_delivering); });
}

void CPlayStatusEvent::deliver(const Queue& batch)
{
    for (const PLAY_STATUS_EVENT& record : batch) {
        // A shutdown drops what is undelivered, the rest of a batch too.
        if (m_closing)
            return;
        if (IVideoPlayerCallback* callback = m_callback.load())
            callback->OnPlayStatusEvent(&record);
    }
}

int CPlayStatusEvent::ThreadProc()
{
    m_workerThreadId.store(OvCurrentThreadId());
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_closing || !m_queue.empty(); });
        if (m_closing)
            break;
        // Taken records are no longer folded: a newer one is queued after them.
        Queue batch;
        batch.swap(m_queue);
        m_newest.clear();
        m_delivering = true;
        lock.unlock();
        deliver(batch);
        batch.clear();
        lock.lock();
        m_delivering = false;
        m_drained.notify_all();
    }
    m_drained.notify_all();
    return 0;
}
