#include "displays/OvScreenLayerOrder.h"

#include <algorithm>

OvScreenLayerOrder::OvScreenLayerOrder(const QStringList &bottomUp)
    : m_guids(bottomUp), m_removed(bottomUp.size(), false)
{
    m_places.reserve(bottomUp.size());
    for (int i = 0; i < bottomUp.size(); ++i)
        m_places[bottomUp.at(i)].append(i);
}

void OvScreenLayerOrder::replace(const QString &from, const QString &to)
{
    auto found = m_places.find(from);
    if (found == m_places.end() || from == to)
        return;
    const int place = found->takeFirst();
    if (found->isEmpty())
        m_places.erase(found);
    m_guids[place] = to;
    QVector<int> &places = m_places[to];
    places.insert(std::lower_bound(places.begin(), places.end(), place), place);
}

void OvScreenLayerOrder::remove(const QString &guid)
{
    auto found = m_places.find(guid);
    if (found == m_places.end())
        return;
    m_removed[found->takeFirst()] = true;
    if (found->isEmpty())
        m_places.erase(found);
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
