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
#include "containers/OvProbeSlots.h"

#include <utility>
#include <vector>

template <class T>
struct OvPointerTableSlot
{
    const void *key = nullptr;
    T value{};
};

template <class T>
class OvPointerTable : public OvProbeSlots<OvPointerTableSlot<T>, OvPointerTable<T>>
{
    using Slot = OvPointerTableSlot<T>;
    using Base = OvProbeSlots<Slot, OvPointerTable<T>>;
    friend Base;
    using Base::m_size;
    using Base::m_slots;

public:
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
        Base::makeRoomForOne();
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
        Base::clearSlot(slot);
        return true;
    }

private:
    static bool isUsed(const Slot &slot) { return slot.key != nullptr; }
    int homeOfSlot(const Slot &slot) const { return homeOf(slot.key); }
    int homeOf(const void *key) const { return OvLinearProbe::homeOfAddress(key, m_slots.size()); }
    // The slot that holds the key, else the free slot its probe reaches.
    int slotOf(const void *key) const
    {
        const Slot *cells = m_slots.data();
        return OvLinearProbe::probe(homeOf(key), Base::mask(),
                                    [=](int at) { return !cells[at].key || cells[at].key == key; });
    }
    int foundSlot(const void *key) const
    {
        if (!key || m_size == 0)
            return -1;
        const int at = slotOf(key);
        return m_slots[size_t(at)].key ? at : -1;
    }
};
