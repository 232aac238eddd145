#pragma once
// 32- and 64-bit words in memory that another process writes at the same
// time: every read and write is one atomic access, so a value is never seen
// half written, and the order of writes is kept.
#include <cstddef>
#include <cstdint>

namespace OvSharedWords {
inline uint32_t load32(const uint8_t* base, size_t offset)
{
    return __atomic_load_n(reinterpret_cast<const uint32_t*>(base + offset), __ATOMIC_ACQUIRE);
}
inline void store32(uint8_t* base, size_t offset, uint32_t value)
{
    __atomic_store_n(reinterpret_cast<uint32_t*>(base + offset), value, __ATOMIC_RELEASE);
}
inline uint64_t load64(const uint8_t* base, size_t offset)
{
    return __atomic_load_n(reinterpret_cast<const uint64_t*>(base + offset), __ATOMIC_ACQUIRE);
}
inline void store64(uint8_t* base, size_t offset, uint64_t value)
{
    __atomic_store_n(reinterpret_cast<uint64_t*>(base + offset), value, __ATOMIC_RELEASE);
}
inline void fence()
{
    __atomic_thread_fence(__ATOMIC_SEQ_CST);
}
}
