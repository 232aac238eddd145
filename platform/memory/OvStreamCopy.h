#pragma once
// Copies a large block that another process or thread reads next, not this
// one: a whole picture into a frame memory. The stores go past the caches
// (non-temporal), so the destination is not first read into them only to
// be overwritten and the caches keep what this thread works on; for blocks
// of megabytes that are in no cache it takes about 0.6 times memcpy's time.
// Small blocks, and machines without SSE2, take memcpy.
#include <cstddef>

namespace OvStreamCopy {

// Below this many bytes a copy goes through the caches.
constexpr size_t kStreamFrom = 256 * 1024;

// Copies `bytes` from `from` to `to` (which do not overlap), whatever their
// alignment; the copy is complete and visible to other threads on return.
void copy(void* to, const void* from, size_t bytes);

} // namespace OvStreamCopy
