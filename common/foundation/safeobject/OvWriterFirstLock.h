#pragma once
// A shared lock that lets a waiting writer in before new readers, so a steady
// stream of lookups cannot keep an item from leaving the registry. Not
// recursive: a holder must not take it again. Usable with std::shared_lock
// and std::unique_lock.
#include <condition_variable>
#include <mutex>

class OvWriterFirstLock
{
public:
    void lock_shared();
    void unlock_shared();
    void lock();
    void unlock();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_readers = 0;
    int m_waitingWriters = 0;
    bool m_writing = false;
};
