#pragma once
// The offset filter of a network clock slave: a ring of the last raw offsets
// (at most 19 of 20 slots), the median of that ring pushed into a second ring,
// and the applied offset = newest median + half the drift of the medians.
#include <array>
#include <cstddef>
#include <cstdint>

class PTPOffsetFilter {
public:
    static constexpr size_t kSlots = 20;
    static constexpr size_t kCapacity = kSlots - 1;

    class Ring {
    public:
        // A full ring drops its oldest value first.
        void Push(int64_t value);
        size_t Count() const { return (m_write + kSlots - m_read) % kSlots; }
        bool Full() const { return Count() == kCapacity; }
        bool Empty() const { return m_read == m_write; }
        void Clear() { m_read = m_write = 0; }
        int64_t Oldest() const { return m_values[m_read]; }
        int64_t Newest() const { return m_values[(m_write + kSlots - 1) % kSlots]; }
        // The value at index n/2 of the n sorted values.
        int64_t Median() const;

    private:
        std::array<int64_t, kSlots> m_values{};
        size_t m_read = 0;
        size_t m_write = 0;
    };

    // Takes a raw offset into the rings; returns the new applied offset.
    int64_t Push(int64_t rawOffsetNs);
    void Clear();
    bool Full() const { return m_offsets.Full(); }
    bool Empty() const { return m_offsets.Empty(); }
    size_t Count() const { return m_offsets.Count(); }

private:
    Ring m_offsets;
    Ring m_medians;
};
