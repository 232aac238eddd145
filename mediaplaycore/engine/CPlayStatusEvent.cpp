#include "engine/CPlayStatusEvent.h"

#include "engine/PlayerCoreLog.h"
#include "interfaces/IVideoPlayerCallback.h"

#include <chrono>

namespace {
std::mutex g_statusEventLock;
CPlayStatusEvent* g_statusEvent = nullptr;
}

CPlayStatusEvent* CPlayStatusEvent::instance()
{
    std::lock_guard<std::mutex> lock(g_statusEventLock);
    if (!g_statusEvent) {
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
        std::lock_guard<std::mutex> lock(g_statusEventLock);
        self = g_statusEvent;
        g_statusEvent = nullptr;
    }
    if (!self)
        return;
    {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_closing = true;
        self->m_queue.clear();
    }
    self->m_wake.notify_all();
    self->Wait();
    delete self;
}

void CPlayStatusEvent::post(int32_t code, int32_t kind, int64_t value, int64_t extra)
{
    instance()->postEvent(PLAY_STATUS_EVENT{code, kind, value, extra});
}

void CPlayStatusEvent::postEvent(const PLAY_STATUS_EVENT& record)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closing)
            return;
        m_queue.push_back(record);
    }
    m_wake.notify_one();
}

bool CPlayStatusEvent::flush(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_drained.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_closing || (m_queue.empty() && !m_delivering); });
}

int CPlayStatusEvent::ThreadProc()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_closing || !m_queue.empty(); });
        if (m_closing)
            break;
        const PLAY_STATUS_EVENT record = m_queue.front();
        m_queue.pop_front();
        m_delivering = true;
        lock.unlock();
        if (IVideoPlayerCallback* callback = m_callback.load())
            callback->OnPlayStatusEvent(&record);
        lock.lock();
        m_delivering = false;
        if (m_queue.empty())
            m_drained.notify_all();
    }
    m_drained.notify_all();
    return 0;
}
