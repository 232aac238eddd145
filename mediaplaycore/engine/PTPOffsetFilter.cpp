#include "engine/PTPOffsetFilter.h"

#include <algorithm>
#include <vector>

void PTPOffsetFilter::Ring::Push(int64_t value)
{
    if (Full())
        m_read = (m_read + 1) % kSlots;
    m_values[m_write] = value;
    m_write = (m_write + 1) % kSlots;
}

int64_t PTPOffsetFilter::Ring::Median() const
{
    std::vector<int64_t> sorted;
    for (size_t i = m_read; i != m_write; i = (i + 1) % kSlots)
        sorted.push_back(m_values[i]);
    if (sorted.empty())
        return 0;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

int64_t PTPOffsetFilter::Push(int64_t rawOffsetNs)
{
    m_offsets.Push(rawOffsetNs);
    m_medians.Push(m_offsets.Median());
    return m_medians.Newest() + (m_medians.Newest() - m_medians.Oldest()) / 2;
}

void PTPOffsetFilter::Clear()
{
    m_offsets.Clear();
    m_medians.Clear();
}
