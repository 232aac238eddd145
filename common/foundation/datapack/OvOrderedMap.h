#pragma once
// A key/value table that keeps insertion order, with a sorted index for
// logarithmic lookup. The entries sit in one contiguous vector in list order,
// so writing, comparing and visiting walk memory front to back; the index is a
// vector of entry positions sorted by key. Small tables (most packs hold a
// dozen values) skip the index: a scan of a few entries is faster than a
// binary search and saves an allocation per table.
//
// A table read from a data stream may hold one key twice (readers append
// without looking). The index then names the later entry, so lookups and
// updates reach it, while the earlier one stays in the list, "shadowed". Such
// a table always keeps its index, whatever its size.
#include <QString>
#include <QStringView>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

template <typename Value>
class OvOrderedMapT
{
public:
    struct Entry
    {
        QString key;
        Value value;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    const Entry &at(int position) const { return m_entries[size_t(position)]; }

    bool contains(const QString &key) const { return findPosition(key) >= 0; }

    // The value of the key, or null when the key is absent.
    const Value *find(const QString &key) const
    {
        const int position = findPosition(key);
        return position >= 0 ? &m_entries[size_t(position)].value : nullptr;
    }
    Value *find(const QString &key)
    {
        const int position = findPosition(key);
        return position >= 0 ? &m_entries[size_t(position)].value : nullptr;
    }

    Value value(const QString &key, const Value &fallback = Value()) const
    {
        const Value *found = find(key);
        return found ? *found : fallback;
    }

    // Sets the key: an existing key changes in place and keeps its position,
    // a new key is appended at the end.
    void insert(const QString &key, Value value)
    {
        if (!m_indexed) {
            const int position = scanPosition(key);
            if (position >= 0) {
                m_entries[size_t(position)].value = std::move(value);
                return;
            }
            m_entries.push_back(Entry{key, std::move(value)});
            if (m_entries.size() > SmallTableSize)
                rebuildIndex();
            return;
        }
        const auto slot = indexSlot(key);
        if (slot.second) {
            m_entries[m_index[slot.first]].value = std::move(value);
            return;
        }
        m_entries.push_back(Entry{key, std::move(value)});
        m_index.insert(m_index.begin() + slot.first, quint32(m_entries.size() - 1));
    }

    // Removes the entry lookups reach; an absent key changes nothing.
    bool remove(const QString &key)
    {
        if (!m_indexed) {
            const int position = scanPosition(key);
            if (position < 0)
                return false;
            m_entries.erase(m_entries.begin() + position);
            return true;
        }
        const auto slot = indexSlot(key);
        if (!slot.second)
            return false;
        const quint32 position = m_index[slot.first];
        m_entries.erase(m_entries.begin() + position);
        m_index.erase(m_index.begin() + slot.first);
        for (quint32 &p : m_index) {
            if (p > position)
                --p;
        }
        if (m_entries.size() <= SmallTableSize && !hasShadowedEntries())
            dropIndex();
        return true;
    }

    void clear()
    {
        m_entries.clear();
        dropIndex();
    }

    template <typename Visitor>
    void forEach(Visitor &&visitor) const
    {
        for (const Entry &entry : m_entries)
            visitor(entry.key, entry.value);
    }

    // Readers of outside data append entries as they come and index them
    // once at the end, so a long table costs n log n, not n squared.
    void appendUnindexed(QString key, Value value)
    {
        m_entries.push_back(Entry{std::move(key), std::move(value)});
    }
    void reserve(int count) { m_entries.reserve(size_t(count)); }

    // Rebuilds the index from the list, front to back: of two entries with
    // the same key the later one is indexed.
    void rebuildIndex()
    {
        if (m_entries.size() <= SmallTableSize && !hasRepeatedKeys()) {
            dropIndex();
            return;
        }
        m_index.resize(m_entries.size());
        for (size_t i = 0; i < m_index.size(); ++i)
            m_index[i] = quint32(i);
        std::stable_sort(m_index.begin(), m_index.end(), [this](quint32 a, quint32 b) {
            return m_entries[a].key < m_entries[b].key;
        });
        // Equal keys now lie side by side in list order; keep the last of each run.
        auto out = m_index.begin();
        for (auto it = m_index.begin(); it != m_index.end(); ++it) {
            const auto next = it + 1;
            if (next != m_index.end() && m_entries[*next].key == m_entries[*it].key)
                continue;
            *out++ = *it;
        }
        m_index.erase(out, m_index.end());
        m_indexed = true;
    }

    // True when some entry is hidden behind a later one with the same key.
    bool hasShadowedEntries() const { return m_indexed && m_index.size() != m_entries.size(); }
    // True when the entry at this list position is the one lookups reach.
    bool isIndexed(int position) const { return findPosition(m_entries[size_t(position)].key) == position; }

private:
    static constexpr size_t SmallTableSize = 16;

    int findPosition(const QString &key) const
    {
        if (!m_indexed)
            return scanPosition(key);
        const auto slot = indexSlot(key);
        return slot.second ? int(m_index[slot.first]) : -1;
    }

    bool hasRepeatedKeys() const
    {
        for (size_t i = 1; i < m_entries.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (m_entries[i].key == m_entries[j].key)
                    return true;
            }
        }
        return false;
    }

    int scanPosition(const QString &key) const
    {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].key == key)
                return int(i);
        }
        return -1;
    }

    // Position in the index where the key is or would be, and whether it is there.
    std::pair<size_t, bool> indexSlot(const QString &key) const
    {
        const QStringView k(key);
        const auto it = std::lower_bound(m_index.begin(), m_index.end(), k, [this](quint32 position, QStringView v) {
            return QStringView(m_entries[position].key) < v;
        });
        const bool found = it != m_index.end() && QStringView(m_entries[*it].key) == k;
        return {size_t(it - m_index.begin()), found};
    }

    void dropIndex()
    {
        m_index.clear();
        m_index.shrink_to_fit();
        m_indexed = false;
    }

    std::vector<Entry> m_entries;
    std::vector<quint32> m_index;
    bool m_indexed = false;
};

// The values tables of a data pack.
using OvOrderedMap = OvOrderedMapT<QVariant>;

extern template class OvOrderedMapT<QVariant>;
