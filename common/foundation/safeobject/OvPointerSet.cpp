#include "safeobject/OvPointerSet.h"

namespace {

constexpr int LeastSlots = 16;

// Addresses are aligned and lie close together; a multiplicative mix
// spreads their middle bits over the slot range.
quint64 mixed(const void *address)
{
    const quint64 bits = quint64(reinterpret_cast<std::uintptr_t>(address));
    return (bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ull;
}

} // namespace

int OvPointerSet::homeOf(const void *address) const
{
    return int(quint32(mixed(address) >> 32) & quint32(m_slots.size() - 1));
}

int OvPointerSet::slotOf(const void *address) const
{
    const int mask = m_slots.size() - 1;
    int slot = homeOf(address);
    while (m_slots.at(slot) && m_slots.at(slot) != address)
        slot = (slot + 1) & mask;
    return slot;
}

bool OvPointerSet::contains(const void *address) const
{
    return address && !m_slots.isEmpty() && m_slots.at(slotOf(address)) == address;
}

bool OvPointerSet::insert(const void *address)
{
    if (!address)
        return false;
    if (m_size + 1 > capacity())
        grow(qMax(LeastSlots, m_slots.size() * 2));
    const int slot = slotOf(address);
    if (m_slots.at(slot))
        return false;
    m_slots[slot] = address;
    ++m_size;
    return true;
}

bool OvPointerSet::remove(const void *address)
{
    if (!contains(address))
        return false;
    const int mask = m_slots.size() - 1;
    int hole = slotOf(address);
    // Later entries of the run move back into the hole when their home slot
    // does not lie between the hole and them (cyclically); the run then has
    // no gap a lookup would stop at.
    for (int next = (hole + 1) & mask; m_slots.at(next); next = (next + 1) & mask) {
        const int home = homeOf(m_slots.at(next));
        const bool homeInGap = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (homeInGap)
            continue;
        m_slots[hole] = m_slots.at(next);
        hole = next;
    }
    m_slots[hole] = nullptr;
    --m_size;
    return true;
}

void OvPointerSet::reserve(int count)
{
    int slotCount = qMax(LeastSlots, m_slots.size());
    while (slotCount / 4 * 3 < count)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        grow(slotCount);
}

void OvPointerSet::grow(int slotCount)
{
    const QVector<const void *> old = std::move(m_slots);
    m_slots = QVector<const void *>(slotCount, nullptr);
    for (const void *address : old) {
        if (address)
            m_slots[slotOf(address)] = address;
    }
}
