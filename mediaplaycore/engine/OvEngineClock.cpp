#include "engine/OvEngineClock.h"

#include <atomic>

namespace {
std::atomic<int64_t> g_engineClock{0};
}

int64_t GetEngineClock()
{
    return g_engineClock.load();
}

void SetEngineClock(int64_t ms)
{
    g_engineClock.store(ms);
}
