#include "engine/CThread.h"

#include "engine/OvThreadId.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>

namespace {
// Hands the new thread's id back to Start before Start returns.
struct ThreadStartup {
    CThread* owner;
    std::mutex mutex;
    std::condition_variable ready;
    uint32_t threadId = 0;
    bool started = false;
};
} // namespace

CThread::~CThread() = default;

int CThread::threadEntry(void* data)
{
    auto* startup = static_cast<ThreadStartup*>(data);
    CThread* owner = startup->owner;
    {
        // Signalled under the lock: Start cannot see "started" and destroy the
        // startup record (condition variable included) before the signal is done.
        std::lock_guard<std::mutex> lock(startup->mutex);
        startup->threadId = OvCurrentThreadId();
        startup->started = true;
        startup->ready.notify_one();
    }
    // startup is gone after this point
    return owner ? owner->ThreadProc() : -1;
}

bool CThread::Start(const char* name)
{
    std::lock_guard<std::mutex> life(m_lifeMutex);
    if (m_thread.load())
        return false;
    m_name = name ? name : "";
    ThreadStartup startup;
    startup.owner = this;
    SDL_Thread* thread = SDL_CreateThread(&CThread::threadEntry, m_name.c_str(), &startup);
    if (!thread)
        return false;
    std::unique_lock<std::mutex> lock(startup.mutex);
    startup.ready.wait(lock, [&] { return startup.started; });
    m_threadId = startup.threadId;
    m_detached = false;
    m_thread.store(thread);
    return true;
}

bool CThread::Detach()
{
    std::lock_guard<std::mutex> life(m_lifeMutex);
    SDL_Thread* thread = m_thread.load();
    if (!thread || m_detached)
        return false;
    SDL_DetachThread(thread);
    m_detached = true;
    return true;
}

bool CThread::Wait()
{
    // Joined outside the lock: the thread itself may ask whether it runs.
    SDL_Thread* thread = nullptr;
    {
        std::lock_guard<std::mutex> life(m_lifeMutex);
        thread = m_thread.load();
        if (!thread)
            return true;
        if (m_detached)
            thread = nullptr;
    }
    if (thread)
        SDL_WaitThread(thread, nullptr);
    std::lock_guard<std::mutex> life(m_lifeMutex);
    m_thread.store(nullptr);
    m_detached = false;
    m_threadId = 0;
    return true;
}
