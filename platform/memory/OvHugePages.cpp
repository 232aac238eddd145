#include "memory/OvHugePages.h"

#include <cstdint>

#include <sys/mman.h>

void OvHugePages::offer(void* data, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + kSize - 1) / kSize * kSize;
    const uintptr_t end = (start + bytes) / kSize * kSize;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);  // a refusal leaves small pages
#else
    (void)data;
    (void)bytes;
#endif
}
