#include "memory/OvHugePages.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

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

void OvHugePages::prefault(void* data, size_t bytes)
{
    offer(data, bytes);
#ifdef MADV_POPULATE_WRITE
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = start / page * page;
    madvise(reinterpret_cast<void*>(first), start + bytes - first, MADV_POPULATE_WRITE);  // refused before Linux 5.14
#endif
}
