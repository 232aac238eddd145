#pragma once
// A set of addresses in one open-addressed table (linear probing, removal
// by shifting later entries back, so no tombstones). The registry asks it
// whether an address is a live object for every lookup and adds one for
// every new object: one probe into one array, where a node-based set
// allocates a node per address and follows a pointer per lookup. The null
// address is never a member (it marks a free slot).
#include "containers/OvLinearProbe.h"

#include <QVector>

#include <cstdint>

class OvPointerSet
{
public:
    OvPointerSet() = default;

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // Addresses it holds before it grows.
    int capacity() const { return OvLinearProbe::capacityOf(size_t(m_slots.size())); }

    // False when the address is null or already a member.
    bool insert(const void *address);
    // False when the address was not a member.
    bool remove(const void *address);
    bool contains(const void *address) const;
    // Room for `count` addresses in all, so adding them grows the table at
    // most once; never shrinks it.
    void reserve(int count);

private:
    // The slot the address's probe starts at.
    int homeOf(const void *address) const;
    // The slot that holds the address, else the free slot its probe reaches.
    int slotOf(const void *address) const;
    void grow(int slotCount);

    QVector<const void *> m_slots;
    int m_size = 0;
};
