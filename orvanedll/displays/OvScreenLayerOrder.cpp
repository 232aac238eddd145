#include "displays/OvScreenLayerOrder.h"

#include <algorithm>

OvScreenLayerOrder::OvScreenLayerOrder(const QStringList &bottomUp)
    : m_guids(bottomUp), m_removed(bottomUp.size(), false)
{
    m_first.reserve(bottomUp.size());
    for (int i = 0; i < bottomUp.size(); ++i)
        addPlace(bottomUp.at(i), i);
}

int OvScreenLayerOrder::takeFirstPlace(const QString &guid)
{
    const auto first = m_first.find(guid);
    if (first == m_first.end())
        return -1;
    const int place = first.value();
    // Most lists hold each GUID once: no second look-up then.
    const auto later = m_later.isEmpty() ? m_later.end() : m_later.find(guid);
    if (later == m_later.end()) {
        m_first.erase(first);
        return place;
    }
    first.value() = later->takeFirst();
    if (later->isEmpty())
        m_later.erase(later);
    return place;
}

void OvScreenLayerOrder::addPlace(const QString &guid, int place)
{
    // One look-up: the entry is made when the GUID is new.
    const int known = m_first.size();
    int &first = m_first[guid];
    if (m_first.size() > known) {
        first = place;
        return;
    }
    if (place < first)
        std::swap(place, first);
    QVector<int> &later = m_later[guid];
    later.insert(std::lower_bound(later.begin(), later.end(), place), place);
}

void OvScreenLayerOrder::replace(const QString &from, const QString &to)
{
    if (from == to)
        return;
    const int place = takeFirstPlace(from);
    if (place < 0)
        return;
    m_guids[place] = to;
    addPlace(to, place);
}

void OvScreenLayerOrder::remove(const QString &guid)
{
    const int place = takeFirstPlace(guid);
    if (place >= 0)
        m_removed[place] = true;
}

QStringList OvScreenLayerOrder::guids() const
{
    QStringList kept;
    kept.reserve(m_guids.size());
    for (int i = 0; i < m_guids.size(); ++i)
        if (!m_removed.at(i))
            kept.append(m_guids.at(i));
    return kept;
}
