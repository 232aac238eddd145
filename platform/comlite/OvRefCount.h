#pragma once
// Thread-safe reference count for COM-style objects. The creator's reference
// is the first one; the object deletes itself when decrement() returns 0.
#include "comlite/OvComTypes.h"

#include <atomic>

class OvRefCount {
public:
    explicit OvRefCount(int32_t initial = 1) : m_count(initial) {}

    ULONG increment() { return static_cast<ULONG>(++m_count); }
    // Never reports less than 0, so a stray extra Release cannot wrap around.
    ULONG decrement()
    {
        const int32_t now = --m_count;
        return now > 0 ? static_cast<ULONG>(now) : 0u;
    }
    int32_t value() const { return m_count.load(); }
    void set(int32_t value) { m_count.store(value); }

private:
    std::atomic<int32_t> m_count;
};
