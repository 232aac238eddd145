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
        // A fixed threshold also stops the dynamic adjustment of the trim threshold.
        applied = mallopt(M_MMAP_THRESHOLD, int(kSeparateMappingBytes)) == 1;
        if (!applied)
            qCWarning(lcPlayerCore, "the allocator refused a fixed mmap threshold; freed pictures may stay resident");
    });
    return applied;
}

} // namespace OvLargeBufferPolicy
