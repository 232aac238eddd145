#pragma once
// Where the process's large buffers (decoded pictures, their pools, texture
// copies) live. glibc raises its mmap threshold to the size of every large
// block freed, so once a decoder closes, later pictures come from the heaps of
// the threads that allocate them; each file opened starts new decoder threads,
// and the freed pictures stay resident in those threads' heaps. A play list
// that switches files for hours grows by megabytes per switch. Fixing the
// threshold keeps every large block mapped on its own and returned to the
// system when freed.
#include <cstddef>

namespace OvLargeBufferPolicy {

// Blocks of this size and above are mapped on their own (a 720p luma plane is above it).
constexpr size_t kSeparateMappingBytes = 512 * 1024;

// Applies the policy once per process; later calls do nothing. False when
// the allocator refused it (logged).
bool apply();

} // namespace OvLargeBufferPolicy
