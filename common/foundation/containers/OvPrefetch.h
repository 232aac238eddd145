#pragma once
// Hints that memory is read soon. A walk over thousands of objects that were
// allocated apart (an Apply's screens, a list's rows) waits on memory for
// each of them in turn; asking for the objects a few steps ahead lets those
// reads overlap. A hint never faults and changes no result.

namespace OvPrefetch {

// How many steps ahead a walk asks: far enough to cover a read from memory,
// near enough that what was asked for is still cached when it is reached.
constexpr int Ahead = 8;

inline void read(const void *address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address, 0, 3);
#else
    (void)address;
#endif
}

// The same for every cache line of an object of `bytes` bytes.
inline void readSpan(const void *address, unsigned long bytes)
{
    constexpr unsigned long line = 64;
    const char *at = static_cast<const char *>(address);
    for (unsigned long offset = 0; offset < bytes; offset += line)
        read(at + offset);
}

} // namespace OvPrefetch
