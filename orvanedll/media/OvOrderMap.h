#pragma once
// A dictionary that keeps its entries in the order they were first inserted:
// lookups go through a sorted index, iteration and the key list follow the
// insertion order. Inserting a key that is already present keeps the entry
// where it is and hands it back, so a caller can update it in place.
#include <QList>

#include <list>
#include <map>
#include <utility>

template <class Key, class Value>
class OvOrderMap
{
public:
    struct Entry
    {
        Key key;
        Value value;
    };
    using const_iterator = typename std::list<Entry>::const_iterator;
    using iterator = typename std::list<Entry>::iterator;

    OvOrderMap() = default;
    OvOrderMap(const OvOrderMap &other) : m_entries(other.m_entries) { reindex(); }
    OvOrderMap(OvOrderMap &&other) noexcept = default;
    OvOrderMap &operator=(const OvOrderMap &other)
    {
        if (this != &other) {
            m_entries = other.m_entries;
            reindex();
        }
        return *this;
    }
    OvOrderMap &operator=(OvOrderMap &&other) noexcept = default;

    // The entry of the key: the present one, else a new one at the end
    // holding `value`.
    Value &insert(const Key &key, const Value &value)
    {
        const auto found = m_index.find(key);
        if (found != m_index.end())
            return found->second->value;
        m_entries.push_back(Entry{key, value});
        const iterator last = std::prev(m_entries.end());
        m_index.emplace(key, last);
        return last->value;
    }
    bool contains(const Key &key) const { return m_index.count(key) != 0; }
    const Value *find(const Key &key) const
    {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &found->second->value;
    }
    Value *find(const Key &key)
    {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &found->second->value;
    }
    QList<Key> keys() const
    {
        QList<Key> list;
        list.reserve(int(m_entries.size()));
        for (const Entry &entry : m_entries)
            list.append(entry.key);
        return list;
    }
    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    void clear()
    {
        m_index.clear();
        m_entries.clear();
    }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    const Entry &first() const { return m_entries.front(); }

private:
    void reindex()
    {
        m_index.clear();
        for (iterator it = m_entries.begin(); it != m_entries.end(); ++it)
            m_index.emplace(it->key, it);
    }

    std::list<Entry> m_entries;
    std::map<Key, iterator> m_index;
};
