#pragma once
// Where the process's large buffers (decoded pictures, their pools, texture
// copies) live. glibc raises its mmap threshold to the size of every large
// block freed, so once a decoder closes, later pictures come from the heaps of
// the threads that allocate them; each file opened starts new decoder threads,
// and the freed pictures stay resident in those threads' heaps. A play list
// that switches files for hours grows by megabytes per switch. Fixing the
// threshold keeps every large block mapped on its own and returned to the
// system when freed.
//
// AddressSanitizer and ThreadSanitizer replace the allocator with their own,
// which takes no mallopt settings: it already maps every block of this size
// on its own (its size classes end far below), so there is nothing to apply.
#include <cstddef>

namespace OvLargeBufferPolicy {

// Blocks of this size and above are mapped on their own (a 720p luma plane is above it).
constexpr size_t kSeparateMappingBytes = 512 * 1024;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerAllocator = true;
#else
constexpr bool kSanitizerAllocator = false;
#endif

// Applies the policy once per process; later calls do nothing. False when
// glibc's allocator refused it (logged); true under a sanitizer's allocator,
// which maps large blocks on its own without being told.
bool apply();

} // namespace OvLargeBufferPolicy
