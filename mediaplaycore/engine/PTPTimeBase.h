#pragma once
// Time stamps of the network play clock: the wall clock read once, carried on
// by the monotonic counter, so that the stamps never jump when the system time
// is set. All clocks of the process share one base.
#include <cstdint>

struct PTPTimestamp {
    uint64_t seconds = 0;      // since 1970, 48 bits on the wire
    uint32_t nanoseconds = 0;  // 0 .. 999 999 999

    int64_t TotalNs() const { return static_cast<int64_t>(seconds) * 1000000000LL + nanoseconds; }
};

namespace PTPTimeBase {
// Counter ticks per second (the monotonic counter counts nanoseconds).
int64_t Frequency();
// The time now minus offsetNs.
PTPTimestamp ReadNetworkTime(int64_t offsetNs);
// The same arithmetic for a given counter reading (tests use fixed values).
PTPTimestamp Compose(int64_t baseSeconds, int64_t baseMilliseconds, int64_t elapsedTicks, int64_t frequency,
                     int64_t offsetNs);
}
