#pragma once
// One named worker thread. The owner waits for it before deleting the object.
#include <cstdint>
#include <string>

struct SDL_Thread;

class CThread {
public:
    CThread() = default;
    virtual ~CThread();

    // False when a thread is already held or cannot be created.
    bool Start(const char* name);
    bool Detach();
    bool IsRunning() const { return m_thread != nullptr; }
    bool Wait();

    uint32_t ThreadId() const { return m_threadId; }
    const std::string& ThreadName() const { return m_name; }

protected:
    virtual int ThreadProc() = 0;

private:
    static int threadEntry(void* data);

    std::string m_name;
    SDL_Thread* m_thread = nullptr;
    bool m_detached = false;
    uint32_t m_threadId = 0;
};
