#pragma once
// Hand-over of an object's settings between the threads that change them and
// the render thread: setters write a pending copy between BeginWrite and
// EndWrite, the render thread takes it over in Update without ever waiting.
#include "comlite/OvComTypes.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class CCriticalData {
public:
    CCriticalData() = default;
    virtual ~CCriticalData() = default;

    // Render thread: succeeds only when something changed and no write runs.
    virtual bool TryBeginRead();
    virtual void EndRead();
    // Writer: waits while the render thread reads, at most kWriteWaitLimitMs;
    // false (logged, nothing locked) when the render thread did not let go.
    virtual bool BeginWrite();
    virtual void EndWrite();
    // Render thread: takes the pending settings over; true when anything changed.
    virtual bool Update() = 0;

    bool IsChanged() const { return m_changed.load() != 0; }
    bool IsWriting() const { return m_writing.load() != 0; }
    bool IsReading() const { return m_reading.load() != 0; }

    static constexpr int kWriteWaitLimitMs = 2000;

protected:
    // Runs change() under the write lock; OV_E_TIMEOUT when the lock was not had.
    template <class Change>
    HRESULT WriteLocked(Change&& change)
    {
        if (!BeginWrite())
            return OV_E_TIMEOUT;
        change();
        EndWrite();
        return S_OK;
    }

    // Any thread but the render thread: runs look() on the pending settings
    // while no writer changes them, without marking them changed (the
    // render thread only reads them meanwhile); false when a writer held
    // them past the wait limit.
    template <class Look>
    bool LookLocked(Look&& look)
    {
        if (!m_writers.try_lock() && !lockWritersWithin(kWriteWaitLimitMs))
            return false;
        look();
        m_writers.unlock();
        return true;
    }

private:
    // Waits up to `ms` for another writer to let go; false (logged) when not.
    bool lockWritersWithin(int ms);

    std::atomic<int32_t> m_reading{0};
    std::atomic<int32_t> m_writing{0};
    std::atomic<int32_t> m_changed{0};
    // Several writer threads take turns; the flags alone only fit one writer.
    std::timed_mutex m_writers;
};
