#pragma once
// The slot array of an open-addressed table with linear probing, as the
// tables keyed by text and by address share it: its size and room, growing,
// clearing, and freeing a slot with the shift that closes its hole. The table
// (Table, deriving from this) says whether a slot is used and where its
// entry's home is, through `static bool isUsed(const Slot &)` and
// `int homeOfSlot(const Slot &) const`.
#include "containers/OvLinearProbe.h"

#include <cstddef>
#include <utility>
#include <vector>

template <class Slot, class Table>
class OvProbeSlots
{
public:
    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // Keys it holds before it grows.
    int capacity() const { return OvLinearProbe::capacityOf(m_slots.size()); }
    // Room for `count` keys in all, so adding them grows the table at most
    // once; never shrinks it.
    void reserve(int count)
    {
        const std::size_t slotCount = OvLinearProbe::slotsFor(count, m_slots.size());
        if (slotCount > m_slots.size())
            grow(slotCount);
    }
    void clear()
    {
        std::vector<Slot>().swap(m_slots);
        m_size = 0;
    }

protected:
    int mask() const { return int(m_slots.size()) - 1; }
    // Room for one more key.
    void makeRoomForOne()
    {
        if (OvLinearProbe::fullFor(m_size, m_slots.size()))
            grow(OvLinearProbe::doubled(m_slots.size()));
    }
    // Empties the slot; a later entry of its run moves back into the hole.
    void clearSlot(int hole)
    {
        Slot *cells = m_slots.data();
        const int left = OvLinearProbe::closeHole(
            hole, mask(), [=](int at) { return Table::isUsed(cells[at]); },
            [this, cells](int at) { return table().homeOfSlot(cells[at]); },
            [=](int to, int from) { cells[to] = std::move(cells[from]); });
        cells[left] = Slot();
        --m_size;
    }
    void grow(std::size_t slotCount)
    {
        std::vector<Slot> old(slotCount);
        old.swap(m_slots);
        Slot *cells = m_slots.data();
        for (Slot &slot : old) {
            if (Table::isUsed(slot))
                cells[OvLinearProbe::probe(table().homeOfSlot(slot), mask(),
                                           [cells](int at) { return !Table::isUsed(cells[at]); })] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots; // a power of two in size, or empty
    int m_size = 0;

private:
    const Table &table() const { return static_cast<const Table &>(*this); }
};
