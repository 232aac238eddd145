#pragma once
// The small full-barrier operations the engine objects use on their 32-bit flags.
#include <atomic>
#include <cstdint>

namespace OvAtomic {
inline void store(std::atomic<int32_t>& v, int32_t value) { v.store(value); }
inline int32_t exchange(std::atomic<int32_t>& v, int32_t value) { return v.exchange(value); }
inline bool isZero(const std::atomic<int32_t>& v) { return v.load() == 0; }
inline bool notZero(const std::atomic<int32_t>& v) { return v.load() != 0; }
inline int32_t increment(std::atomic<int32_t>& v) { return ++v; }
inline int32_t decrement(std::atomic<int32_t>& v) { return --v; }
inline void clear(std::atomic<int32_t>& v) { v.store(0); }
}
