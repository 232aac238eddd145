#pragma once
// One named worker thread. The owner waits for it before deleting the object.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

struct SDL_Thread;

class CThread {
public:
    CThread() = default;
    virtual ~CThread();

    // False when a thread is already held or cannot be created. Two threads
    // may start one object at once (a source's decoders are started ahead
    // by the thread that opened it while the render thread plays it): only
    // one thread is made.
    bool Start(const char* name);
    bool Detach();
    bool IsRunning() const { return m_thread.load() != nullptr; }
    bool Wait();

    uint32_t ThreadId() const { return m_threadId; }
    const std::string& ThreadName() const { return m_name; }

protected:
    virtual int ThreadProc() = 0;

private:
    static int threadEntry(void* data);

    std::mutex m_lifeMutex;   // Start, Detach and Wait
    std::string m_name;
    std::atomic<SDL_Thread*> m_thread{nullptr};
    bool m_detached = false;
    uint32_t m_threadId = 0;
};
