#pragma once
// Counts the changes to what the composition's index of frame items reads:
// a frame's drawn state or texts, an item's committed record, a target's
// binding or texture. While the count stands still the index of the last
// composition is kept, with each frame's state read then: an idle redraw of
// a wall of thousands of frames neither walks nor locks them again. The
// count is shared by every engine of the process, so a change anywhere only
// costs a rebuild.
#include <atomic>
#include <cstdint>

class OvFrameDrawChanges {
public:
    // Called after the change is made, so that a composition reading the
    // new count also reads the new state.
    static void note() { s_count.fetch_add(1, std::memory_order_acq_rel); }
    static uint64_t count() { return s_count.load(std::memory_order_acquire); }

private:
    static inline std::atomic<uint64_t> s_count{0};
};
