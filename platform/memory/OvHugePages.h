#pragma once
// Transparent huge pages offered to memory another allocator owns (a big
// QString's characters): the first writes into fresh memory then fault it in
// 2 MB at a time instead of 4 KB. Only a hint: memory already in use keeps
// its pages, and where the system gives no huge pages nothing changes.
#include <cstddef>

class OvHugePages {
public:
    static constexpr size_t kSize = size_t(2) << 20;

    // The whole huge pages inside [data, data + bytes) are offered.
    static void offer(void* data, size_t bytes);
    // Offers the huge pages, then has the kernel map every page of the range
    // in one call, before the first writes would fault them in one by one.
    // The contents are kept; a kernel without the call leaves the pages to
    // fault as they are written.
    static void prefault(void* data, size_t bytes);
};
