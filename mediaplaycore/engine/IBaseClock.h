#pragma once
// A process clock: milliseconds of absolute time for the whole player core.
// The slot order is fixed: GetTime, the query, then the destructor.
#include <cstdint>

class IBaseClock {
public:
    // Milliseconds since 1970, or -1 when the clock cannot tell the time.
    virtual int64_t GetTime() = 0;            // 0
    virtual bool IsExternallyDriven() { return false; }  // 1
    virtual ~IBaseClock() = default;          // 2
};
