#include "safeobject/OvPointerSet.h"

int OvPointerSet::homeOf(const void *address) const
{
    return OvLinearProbe::homeOfAddress(address, size_t(m_slots.size()));
}

int OvPointerSet::slotOf(const void *address) const
{
    const void *const *cells = m_slots.constData();
    return OvLinearProbe::probe(homeOf(address), m_slots.size() - 1,
                                [=](int at) { return !cells[at] || cells[at] == address; });
}

bool OvPointerSet::contains(const void *address) const
{
    return address && !m_slots.isEmpty() && m_slots.at(slotOf(address)) == address;
}

bool OvPointerSet::insert(const void *address)
{
    if (!address)
        return false;
    if (OvLinearProbe::fullFor(m_size, size_t(m_slots.size())))
        grow(int(OvLinearProbe::doubled(size_t(m_slots.size()))));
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
    const void **cells = m_slots.data();
    const int hole = OvLinearProbe::closeHole(
        slotOf(address), m_slots.size() - 1, [=](int at) { return cells[at] != nullptr; },
        [this, cells](int at) { return homeOf(cells[at]); }, [=](int to, int from) { cells[to] = cells[from]; });
    cells[hole] = nullptr;
    --m_size;
    return true;
}

void OvPointerSet::reserve(int count)
{
    const int slotCount = int(OvLinearProbe::slotsFor(count, size_t(m_slots.size())));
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
