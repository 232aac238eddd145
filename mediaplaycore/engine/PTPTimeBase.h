#pragma once
// Time stamps of the network play clock: the wall clock read once, carried on
// by the monotonic counter, so that the stamps never jump when the system time
// is set. All clocks of the process share one base.
#include <cstdint>
#include <ctime>

struct PTPTimestamp {
    static constexpr uint64_t kMaxSeconds = 0xFFFFFFFFFFFFull;  // 48 bits on the wire
    static constexpr uint32_t kNanosecondsPerSecond = 1000000000u;

    uint64_t seconds = 0;      // since 1970
    uint32_t nanoseconds = 0;  // 0 .. 999 999 999

    bool Valid() const { return seconds <= kMaxSeconds && nanoseconds < kNanosecondsPerSecond; }
};

namespace PTPTimeBase {
// Two stamps further apart than this give no span: their difference in
// nanoseconds, and sums of two such differences, must stay within 64 bits.
constexpr int64_t kMaxSpanSeconds = int64_t(1) << 31;

// Counter ticks per second (the monotonic counter counts nanoseconds).
int64_t Frequency();
// The time now minus offsetNs.
PTPTimestamp ReadNetworkTime(int64_t offsetNs);

// A kernel arrival stamp older than this is not believed: the system time was
// most likely set between arrival and read.
constexpr int64_t kMaxArrivalAgeNs = 100000000;
// How long before wallNow a datagram arrived, from the kernel's wall-clock
// stamp (null when none came). 0 when there is no stamp or its age is negative
// or beyond kMaxArrivalAgeNs, so the arrival reads as the time of the read.
int64_t ArrivalAgeNs(const timespec* kernelStamp, const timespec& wallNow);
// The network time a datagram arrived at, minus offsetNs. The kernel stamps on
// the wall clock, which this base does not follow once read, so the stamp is
// carried over as the datagram's age: the network time now minus that age.
PTPTimestamp ReadArrivalTime(const timespec* kernelStamp, int64_t offsetNs);
// The same arithmetic for a given counter reading (tests use fixed values).
PTPTimestamp Compose(int64_t baseSeconds, int64_t baseMilliseconds, int64_t elapsedTicks, int64_t frequency,
                     int64_t offsetNs);
// later − earlier in nanoseconds; false when a stamp is not valid or the two
// lie more than kMaxSpanSeconds apart.
bool Span(const PTPTimestamp& later, const PTPTimestamp& earlier, int64_t* ns);
}
