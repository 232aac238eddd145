#pragma once
// The slot arithmetic of an open-addressed table with linear probing: a
// power-of-two array of slots filled to three quarters at most, a look-up
// that walks on from the key's home slot, and removal that shifts later
// entries of the run back (so no tombstones). The tables keep their own
// slots and say, through small callables, whether a slot is free and where
// an entry's home is; what they share is the probing, written once.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace OvLinearProbe {

constexpr std::size_t LeastSlots = 16;

// Entries a table of slotCount slots holds before it grows.
constexpr int capacityOf(std::size_t slotCount)
{
    return int(slotCount / 4 * 3);
}

// Slots for count entries in all, never fewer than a table has now.
inline std::size_t slotsFor(int count, std::size_t current)
{
    std::size_t slotCount = std::max(LeastSlots, current);
    while (std::size_t(capacityOf(slotCount)) < std::size_t(std::max(count, 0)))
        slotCount *= 2;
    return slotCount;
}

// Whether one more entry needs a larger table.
constexpr bool fullFor(int size, std::size_t slotCount)
{
    return size + 1 > capacityOf(slotCount);
}

// The slots a full table grows to.
constexpr std::size_t doubled(std::size_t slotCount)
{
    return std::max(LeastSlots, slotCount * 2);
}

// The home slot of an address in a table of slotCount slots. Addresses are
// aligned and lie close together; a multiplicative mix spreads their middle
// bits over the slot range.
inline int homeOfAddress(const void *address, std::size_t slotCount)
{
    const auto bits = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address));
    const unsigned long long mixed = (bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ull;
    return int(static_cast<unsigned>(mixed >> 32) & static_cast<unsigned>(slotCount - 1));
}

// The first slot from home on where stopsAt(slot) holds (a free slot, or
// the one holding the key looked for).
template <class StopsAt>
int probe(int home, int mask, StopsAt stopsAt)
{
    int at = home;
    while (!stopsAt(at))
        at = (at + 1) & mask;
    return at;
}

// Closes the hole an entry leaves in its run: a later entry of the run
// moves back into the hole (move(to, from)) when its home slot does not lie
// between the hole and it (cyclically), so that the run has no gap a
// look-up would stop at. Answers the slot left over, which the caller frees.
template <class Used, class HomeOf, class Move>
int closeHole(int hole, int mask, Used used, HomeOf homeOf, Move move)
{
    for (int next = (hole + 1) & mask; used(next); next = (next + 1) & mask) {
        const int home = homeOf(next);
        const bool homeInGap = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (homeInGap)
            continue;
        move(hole, next);
        hole = next;
    }
    return hole;
}

} // namespace OvLinearProbe
