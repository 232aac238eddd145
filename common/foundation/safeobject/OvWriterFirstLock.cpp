#include "safeobject/OvWriterFirstLock.h"

void OvWriterFirstLock::lock_shared()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_writing && m_waitingWriters == 0; });
    ++m_readers;
}

void OvWriterFirstLock::unlock_shared()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_readers == 0)
        m_changed.notify_all();
}

void OvWriterFirstLock::lock()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_waitingWriters;
    m_changed.wait(lock, [this] { return !m_writing && m_readers == 0; });
    --m_waitingWriters;
    m_writing = true;
}

void OvWriterFirstLock::unlock()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writing = false;
    m_changed.notify_all();
}
