#pragma once
// A table keyed by address in one open-addressed array (linear probing,
// removal by shifting later entries back, so no tombstones): the map form of
// OvPointerSet. Each slot holds the address and its value side by side, so a
// new key allocates nothing of its own, where a node-based hash allocates a
// node on insert and frees it on removal, often on another thread. The null
// address is never a key (it marks a free slot).
//
// Unlike QHash, an insert may move the values (pointers to them last until
// the next insert or removal), and reserve never shrinks the table.
#include "containers/OvLinearProbe.h"

#include <utility>
#include <vector>

template <class T>
class OvPointerTable
{
    struct Slot
    {
        const void *key = nullptr;
        T value{};
    };

public:
    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // Keys it holds before it grows.
    int capacity() const { return OvLinearProbe::capacityOf(m_slots.size()); }
    // Room for `count` keys in all, so adding them grows the table at most
    // once; never shrinks it.
    void reserve(int count)
    {
        const size_t slotCount = OvLinearProbe::slotsFor(count, m_slots.size());
        if (slotCount > m_slots.size())
            grow(slotCount);
    }
    void clear()
    {
        std::vector<Slot>().swap(m_slots);
        m_size = 0;
    }

    bool contains(const void *key) const { return find(key) != nullptr; }
    // The key's value, or null when the key is not in the table.
    T *find(const void *key)
    {
        const int slot = foundSlot(key);
        return slot < 0 ? nullptr : &m_slots[size_t(slot)].value;
    }
    const T *find(const void *key) const { return const_cast<OvPointerTable *>(this)->find(key); }

    // The key's value, made (default) when the key is new; *added says
    // which. The null key has no value.
    T *insert(const void *key, bool *added)
    {
        *added = false;
        if (!key)
            return nullptr;
        if (OvLinearProbe::fullFor(m_size, m_slots.size()))
            grow(OvLinearProbe::doubled(m_slots.size()));
        Slot &slot = m_slots[size_t(slotOf(key))];
        if (!slot.key) {
            slot.key = key;
            ++m_size;
            *added = true;
        }
        return &slot.value;
    }
    // False when the key was not in the table.
    bool remove(const void *key)
    {
        const int slot = foundSlot(key);
        if (slot < 0)
            return false;
        Slot *cells = m_slots.data();
        const int left = OvLinearProbe::closeHole(
            slot, int(m_slots.size()) - 1, [=](int at) { return cells[at].key != nullptr; },
            [this, cells](int at) { return homeOf(cells[at].key); },
            [=](int to, int from) { cells[to] = std::move(cells[from]); });
        cells[left] = Slot();
        --m_size;
        return true;
    }

private:
    int homeOf(const void *key) const { return OvLinearProbe::homeOfAddress(key, m_slots.size()); }
    // The slot that holds the key, else the free slot its probe reaches.
    int slotOf(const void *key) const
    {
        const Slot *cells = m_slots.data();
        return OvLinearProbe::probe(homeOf(key), int(m_slots.size()) - 1,
                                    [=](int at) { return !cells[at].key || cells[at].key == key; });
    }
    int foundSlot(const void *key) const
    {
        if (!key || m_size == 0)
            return -1;
        const int at = slotOf(key);
        return m_slots[size_t(at)].key ? at : -1;
    }
    void grow(size_t slotCount)
    {
        std::vector<Slot> old(slotCount);
        old.swap(m_slots);
        Slot *cells = m_slots.data();
        const int mask = int(m_slots.size()) - 1;
        for (Slot &slot : old) {
            if (slot.key)
                cells[OvLinearProbe::probe(homeOf(slot.key), mask, [cells](int at) { return !cells[at].key; })] =
                    std::move(slot);
        }
    }

    std::vector<Slot> m_slots; // a power of two in size, or empty
    int m_size = 0;
};
