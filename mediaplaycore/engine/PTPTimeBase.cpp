#include "engine/PTPTimeBase.h"

#include <ctime>
#include <mutex>

namespace {
struct NetworkTimeBase {
    int64_t seconds = 0;
    int64_t milliseconds = 0;
    int64_t count = 0;
};

int64_t monotonicTicks()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

const NetworkTimeBase& networkTimeBase()
{
    static const NetworkTimeBase base = [] {
        NetworkTimeBase b;
        timespec wall{};
        clock_gettime(CLOCK_REALTIME, &wall);
        b.count = monotonicTicks();
        b.seconds = wall.tv_sec;
        b.milliseconds = wall.tv_nsec / 1000000;
        return b;
    }();
    return base;
}
} // namespace

int64_t PTPTimeBase::Frequency()
{
    return 1000000000LL;
}

PTPTimestamp PTPTimeBase::Compose(int64_t baseSeconds, int64_t baseMilliseconds, int64_t elapsedTicks,
                                  int64_t frequency, int64_t offsetNs)
{
    // Split the elapsed ticks into whole minutes and a remainder so that the
    // nanosecond product stays within 64 bits for any uptime.
    const int64_t minuteTicks = frequency * 60;
    const int64_t remainder = elapsedTicks % minuteTicks;
    const int64_t minutes = elapsedTicks / minuteTicks;
    const int64_t remainderNs = static_cast<int64_t>(static_cast<__int128>(remainder) * 1000000000 / frequency);
    int64_t n = remainderNs + baseMilliseconds * 1000000 - offsetNs;
    int64_t seconds = n / 1000000000 + baseSeconds + minutes * 60;
    n %= 1000000000;
    if (n < 0) {
        n += 1000000000;
        seconds -= 1;
    }
    PTPTimestamp t;
    // An offset larger than the time since 1970 reads as 1970, not as a
    // second count wrapped around 48 bits.
    t.seconds = seconds < 0 ? 0 : static_cast<uint64_t>(seconds) & PTPTimestamp::kMaxSeconds;
    t.nanoseconds = static_cast<uint32_t>(n);
    return t;
}

PTPTimestamp PTPTimeBase::ReadNetworkTime(int64_t offsetNs)
{
    const NetworkTimeBase& base = networkTimeBase();
    return Compose(base.seconds, base.milliseconds, monotonicTicks() - base.count, Frequency(), offsetNs);
}

int64_t PTPTimeBase::ArrivalAgeNs(const timespec* kernelStamp, const timespec& wallNow)
{
    if (!kernelStamp)
        return 0;
    // Compare the seconds first: a stamp from any time at all must not
    // overflow the nanosecond difference.
    const int64_t seconds = static_cast<int64_t>(wallNow.tv_sec) - static_cast<int64_t>(kernelStamp->tv_sec);
    if (seconds < -1 || seconds > 1)
        return 0;
    const int64_t age = seconds * 1000000000LL + (static_cast<int64_t>(wallNow.tv_nsec) - kernelStamp->tv_nsec);
    return age < 0 || age > kMaxArrivalAgeNs ? 0 : age;
}

PTPTimestamp PTPTimeBase::ReadArrivalTime(const timespec* kernelStamp, int64_t offsetNs)
{
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    return ReadNetworkTime(offsetNs + ArrivalAgeNs(kernelStamp, wall));
}

bool PTPTimeBase::Span(const PTPTimestamp& later, const PTPTimestamp& earlier, int64_t* ns)
{
    if (!ns || !later.Valid() || !earlier.Valid())
        return false;
    // Both second counts fit 48 bits, so their difference cannot overflow.
    const int64_t seconds = static_cast<int64_t>(later.seconds) - static_cast<int64_t>(earlier.seconds);
    if (seconds > kMaxSpanSeconds || seconds < -kMaxSpanSeconds)
        return false;
    *ns = seconds * PTPTimestamp::kNanosecondsPerSecond + (static_cast<int64_t>(later.nanoseconds)
                                                           - static_cast<int64_t>(earlier.nanoseconds));
    return true;
}
