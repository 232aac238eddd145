#pragma once
// The engine clock: milliseconds of the frame being composed, written once per
// frame by the render thread and read by every thread. Every execution time,
// media clock and output time stamp is on it.
#include <cstdint>

int64_t GetEngineClock();
void SetEngineClock(int64_t ms);

// Execution times less than this far ahead wait; farther ones run at once.
constexpr int64_t kExecTimeHoldWindowMs = 2000;

// True when a call due at dueTime must still wait at engine time now.
inline bool IsDueTimeAhead(int64_t dueTime, int64_t now)
{
    return dueTime != 0 && dueTime > now && dueTime - now < kExecTimeHoldWindowMs;
}
