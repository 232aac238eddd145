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
    // A change of a target's binding or texture, counted as well apart:
    // it may add or take away every frame shown on the target, while any
    // other change is told by the changed item or frame itself.
    static void noteTarget()
    {
        s_targets.fetch_add(1, std::memory_order_acq_rel);
        note();
    }
    static uint64_t targetCount() { return s_targets.load(std::memory_order_acquire); }

private:
    static inline std::atomic<uint64_t> s_count{0};
    static inline std::atomic<uint64_t> s_targets{0};
};
