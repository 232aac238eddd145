#pragma once
// A zero-filled block of memory (surface pixels, LED maps). Blocks of
// megabytes (a 1080p BGRA texture is 8 MB) are mapped on their own,
// starting on a huge-page boundary and offered to transparent huge pages: the
// first writes into a fresh block then fault pages in 2 MB at a time instead
// of 4 KB, and the passes over it miss the TLB less. Where the system gives
// no huge pages, the mapping works as small pages. Smaller blocks come from
// the heap.
#include "memory/OvHugePages.h"

#include <cstddef>
#include <cstdint>

class OvZeroedMemory {
public:
    static constexpr size_t kHugePage = OvHugePages::kSize;

    OvZeroedMemory() = default;
    // Zeroed memory of `bytes`, aligned to `alignment` (at most a page);
    // empty when there is none.
    OvZeroedMemory(size_t bytes, size_t alignment);
    ~OvZeroedMemory();
    OvZeroedMemory(const OvZeroedMemory&) = delete;
    OvZeroedMemory& operator=(const OvZeroedMemory&) = delete;
    OvZeroedMemory(OvZeroedMemory&& other) noexcept;
    OvZeroedMemory& operator=(OvZeroedMemory&& other) noexcept;

    uint8_t* data() const { return m_data; }
    // True when the memory is a mapping of its own (huge pages offered).
    bool mapped() const { return m_mappedBytes != 0; }

private:
    void release();

    uint8_t* m_data = nullptr;
    size_t m_mappedBytes = 0;
};
