#include "library/OvItemsByGuid.h"

#include <algorithm>

namespace {

template <class Entry>
bool guidBelow(const Entry &entry, const QString &guid)
{
    return entry.guid < guid;
}

} // namespace

void OvItemsByGuid::insert(const QString &guid, OvMediaItemBase *item)
{
    if (!item)
        return;
    if (isEmpty() || guid == m_first.guid) {
        m_first = Entry{guid, item};
        return;
    }
    if (guid < m_first.guid) {
        insertMore(m_first);
        m_first = Entry{guid, item};
        return;
    }
    insertMore(Entry{guid, item});
}

void OvItemsByGuid::insertMore(const Entry &entry)
{
    const auto at = std::lower_bound(m_more.begin(), m_more.end(), entry.guid, guidBelow<Entry>);
    if (at != m_more.end() && at->guid == entry.guid)
        at->item = entry.item;
    else
        m_more.insert(at, entry);
}

void OvItemsByGuid::remove(const QString &guid)
{
    if (isEmpty())
        return;
    if (guid == m_first.guid) {
        if (m_more.empty()) {
            m_first = Entry{};
            return;
        }
        m_first = m_more.front();
        m_more.erase(m_more.begin());
        return;
    }
    const auto at = std::lower_bound(m_more.begin(), m_more.end(), guid, guidBelow<Entry>);
    if (at != m_more.end() && at->guid == guid)
        m_more.erase(at);
}

template <class List, class Part>
List OvItemsByGuid::collect(Part part) const
{
    List parts;
    if (isEmpty())
        return parts;
    parts.reserve(int(m_more.size()) + 1);
    parts.append(part(m_first));
    for (const Entry &entry : m_more)
        parts.append(part(entry));
    return parts;
}

QList<OvMediaItemBase *> OvItemsByGuid::values() const
{
    return collect<QList<OvMediaItemBase *>>([](const Entry &entry) { return entry.item; });
}

QStringList OvItemsByGuid::keys() const
{
    return collect<QStringList>([](const Entry &entry) { return entry.guid; });
}
