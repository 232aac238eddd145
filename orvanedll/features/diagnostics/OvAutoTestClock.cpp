#include "features/diagnostics/OvAutoTestClock.h"

#include <chrono>

quint32 OvAutoTestClock::tickCount()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return quint32(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
