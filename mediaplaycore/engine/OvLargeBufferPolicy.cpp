#include "engine/OvLargeBufferPolicy.h"

#include "engine/PlayerCoreLog.h"

#include <malloc.h>
#include <mutex>

namespace OvLargeBufferPolicy {

bool apply()
{
    static std::once_flag once;
    static bool applied = false;
    std::call_once(once, [] {
        if (kSanitizerAllocator) {
            applied = true;
            return;
        }
        // A fixed threshold also stops the dynamic adjustment of the trim threshold.
        // The trim threshold may have been raised with it already: free heap
        // tops above twice the threshold go back to the system too.
        applied = mallopt(M_MMAP_THRESHOLD, int(kSeparateMappingBytes)) == 1
            && mallopt(M_TRIM_THRESHOLD, int(2 * kSeparateMappingBytes)) == 1;
        if (!applied)
            qCWarning(lcPlayerCore, "the allocator refused a fixed mmap threshold; freed pictures may stay resident");
    });
    return applied;
}

} // namespace OvLargeBufferPolicy
