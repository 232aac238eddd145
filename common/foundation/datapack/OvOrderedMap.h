#pragma once
// A key/value table that keeps insertion order, with a sorted index for
// logarithmic lookup (sorted by length, then characters). The entries sit in one contiguous vector in list order,
// so writing, comparing and visiting walk memory front to back; the index is a
// vector of entry positions sorted by key. Small tables (most packs hold a
// dozen values) skip the index: a scan of a few entries is faster than a
// binary search and saves an allocation per table.
//
// Both vectors are Qt's: an empty one is a single pointer to shared empty
// data, so an empty table costs no allocation. A table of one entry keeps it
// inline and leaves the list vector empty: a list of a thousand one-value
// packs (a command's ids, paths and sizes) then costs no allocation per
// pack. From the second entry on, all entries sit in the vector. An indexed table
// keeps a marker in the first slot of its index, so being indexed needs no
// flag of its own, even when every indexed key has been removed and only
// shadowed entries remain. A tree read from
// outside holds millions of such tables (most packs have no run-time values).
//
// A table read from a data stream may hold one key twice (readers append
// without looking). The index then names the later entry, so lookups and
// updates reach it, while the earlier one stays in the list, "shadowed". Such
// a table always keeps its index, whatever its size.
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <utility>

template <typename Value>
class OvOrderedMapT
{
public:
    struct Entry
    {
        QString key;
        Value value;
    };
    using const_iterator = const Entry *;

    OvOrderedMapT() = default;
    OvOrderedMapT(const OvOrderedMapT &) = default;
    OvOrderedMapT &operator=(const OvOrderedMapT &) = default;
    // A table moved from is left empty, its inline entry with it.
    OvOrderedMapT(OvOrderedMapT &&other) noexcept
        : m_entries(std::move(other.m_entries)), m_index(std::move(other.m_index)),
          m_single(std::move(other.m_single)), m_inline(std::exchange(other.m_inline, false))
    {
    }
    OvOrderedMapT &operator=(OvOrderedMapT &&other) noexcept
    {
        m_entries = std::move(other.m_entries);
        m_index = std::move(other.m_index);
        m_single = std::move(other.m_single);
        m_inline = std::exchange(other.m_inline, false);
        return *this;
    }

    int size() const { return m_inline ? 1 : m_entries.size(); }
    bool isEmpty() const { return !m_inline && m_entries.isEmpty(); }
    const_iterator begin() const { return m_inline ? &m_single : m_entries.cbegin(); }
    const_iterator end() const { return m_inline ? &m_single + 1 : m_entries.cend(); }
    const Entry &at(int position) const { return begin()[position]; }

    bool contains(const QString &key) const { return findPosition(key) >= 0; }
    // The list position of the entry lookups reach, or -1 when absent.
    int positionOf(const QString &key) const { return findPosition(key); }

    // The value of the key, or null when the key is absent.
    const Value *find(const QString &key) const
    {
        const int position = findPosition(key);
        return position >= 0 ? &at(position).value : nullptr;
    }
    Value *find(const QString &key)
    {
        const int position = findPosition(key);
        return position >= 0 ? &entryAt(position).value : nullptr;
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
        if (!isIndexed()) {
            const int position = scanPosition(key);
            if (position >= 0) {
                entryAt(position).value = std::move(value);
                return;
            }
            appendEntry(key, std::move(value));
            if (m_entries.size() > SmallTableSize)
                rebuildIndex();
            return;
        }
        const auto slot = indexSlot(key);
        if (slot.second) {
            m_entries[int(m_index.at(IndexBase + slot.first))].value = std::move(value);
            return;
        }
        m_entries.append(Entry{key, std::move(value)});
        m_index.insert(IndexBase + slot.first, quint32(m_entries.size() - 1));
    }

    // Removes the entry lookups reach; an absent key changes nothing.
    bool remove(const QString &key)
    {
        if (!isIndexed()) {
            const int position = scanPosition(key);
            if (position < 0)
                return false;
            if (m_inline)
                clearInline();
            else
                m_entries.remove(position);
            return true;
        }
        const auto slot = indexSlot(key);
        if (!slot.second)
            return false;
        const quint32 position = m_index.at(IndexBase + slot.first);
        m_entries.remove(int(position));
        m_index.remove(IndexBase + slot.first);
        for (int i = IndexBase; i < m_index.size(); ++i) {
            if (m_index.at(i) > position)
                --m_index[i];
        }
        if (m_entries.size() <= SmallTableSize && !hasShadowedEntries())
            dropIndex();
        return true;
    }

    void clear()
    {
        clearInline();
        m_entries.clear();
        dropIndex();
    }

    template <typename Visitor>
    void forEach(Visitor &&visitor) const
    {
        for (const Entry &entry : *this)
            visitor(entry.key, entry.value);
    }

    // Readers of outside data append entries as they come and index them
    // once at the end, so a long table costs n log n, not n squared.
    void appendUnindexed(QString key, Value value)
    {
        appendEntry(std::move(key), std::move(value));
    }
    // `count` new entries of empty keys and values appended at once, for a
    // reader to read into where they lie; the first of them is returned and
    // the rest follow it. They stay where they are until the table next
    // grows. A table of one entry keeps it inline, as appendUnindexed does.
    Entry *appendUnindexedSlots(int count)
    {
        if (count <= 0)
            return const_cast<Entry *>(end());
        if (count == 1 && isEmpty() && m_entries.capacity() == 0) {
            m_inline = true;
            return &m_single;
        }
        if (m_inline) {
            m_entries.reserve(1 + count);
            m_entries.append(std::move(m_single));
            clearInline();
        }
        const int first = m_entries.size();
        // Exactly the room asked for: resize alone would round it up.
        m_entries.reserve(first + count);
        m_entries.resize(first + count);
        return m_entries.data() + first;
    }
    // Room for `count` entries in all; one entry needs none beyond the table.
    void reserve(int count)
    {
        if (count > 1)
            m_entries.reserve(count);
    }
    // Gives back the room a reader reserved and did not use.
    void squeeze() { m_entries.squeeze(); }

    // Rebuilds the index from the list, front to back: of two entries with
    // the same key the later one is indexed.
    void rebuildIndex()
    {
        if (m_entries.size() <= SmallTableSize && !hasRepeatedKeys()) {
            // Most tables read are small and were never indexed.
            if (isIndexed())
                dropIndex();
            return;
        }
        m_index.resize(IndexBase + m_entries.size());
        m_index[0] = IndexMarker;
        for (int i = 0; i < m_entries.size(); ++i)
            m_index[IndexBase + i] = quint32(i);
        std::stable_sort(m_index.begin() + IndexBase, m_index.end(), [this](quint32 a, quint32 b) {
            return indexOrder(m_entries.at(int(a)).key, m_entries.at(int(b)).key);
        });
        // Equal keys now lie side by side in list order; keep the last of each run.
        auto out = m_index.begin() + IndexBase;
        for (auto it = out; it != m_index.end(); ++it) {
            const auto next = it + 1;
            if (next != m_index.end() && m_entries.at(int(*next)).key == m_entries.at(int(*it)).key)
                continue;
            *out++ = *it;
        }
        m_index.erase(out, m_index.end());
    }

    // rebuildIndex for a table its reader knows to hold no key twice: a
    // small table then stays unindexed without comparing its keys.
    void rebuildIndexOfDistinctKeys()
    {
        if (m_entries.size() > SmallTableSize)
            rebuildIndex();
        else if (isIndexed())
            dropIndex();
    }

    // True when some entry is hidden behind a later one with the same key.
    bool hasShadowedEntries() const { return isIndexed() && m_index.size() - IndexBase != m_entries.size(); }
    // True when the entry at this list position is the one lookups reach.
    bool isIndexed(int position) const { return findPosition(at(position).key) == position; }

private:
    static constexpr int SmallTableSize = 16;
    static constexpr int IndexBase = 1;
    static constexpr quint32 IndexMarker = 0xFFFFFFFFu;

    // A table without an index scans its entries.
    bool isIndexed() const { return !m_index.isEmpty(); }

    Entry &entryAt(int position) { return m_inline ? m_single : m_entries[position]; }

    // The first entry of a table that reserved no room goes inline; a
    // second one moves it to the vector, so the vector always holds the
    // whole list when it holds any.
    template <typename Key>
    void appendEntry(Key &&key, Value value)
    {
        if (!m_inline && m_entries.isEmpty() && m_entries.capacity() == 0) {
            m_single.key = std::forward<Key>(key);
            m_single.value = std::move(value);
            m_inline = true;
            return;
        }
        if (m_inline) {
            m_entries.reserve(2);
            m_entries.append(std::move(m_single));
            clearInline();
        }
        m_entries.append(Entry{std::forward<Key>(key), std::move(value)});
    }

    void clearInline()
    {
        m_single = Entry();
        m_inline = false;
    }

    int findPosition(const QString &key) const
    {
        if (!isIndexed())
            return scanPosition(key);
        const auto slot = indexSlot(key);
        return slot.second ? int(m_index.at(IndexBase + slot.first)) : -1;
    }

    // Equal keys: the sizes and the first characters are told apart here,
    // without a call (keys of one length mostly differ at once: "cpu_usage",
    // "mem_usage"); read keys are mostly shared, so equal ones often hold
    // the same characters.
    static bool sameKey(const QString &a, const QString &b)
    {
        if (a.size() != b.size())
            return false;
        const QChar *first = a.constData(), *second = b.constData();
        return first == second || a.isEmpty() || (first[0] == second[0] && a == b);
    }

    bool hasRepeatedKeys() const
    {
        for (int i = 1; i < m_entries.size(); ++i) {
            for (int j = 0; j < i; ++j) {
                if (sameKey(m_entries.at(i).key, m_entries.at(j).key))
                    return true;
            }
        }
        return false;
    }

    int scanPosition(const QString &key) const
    {
        const Entry *entries = begin();
        for (int i = 0, count = size(); i < count; ++i) {
            if (sameKey(entries[i].key, key))
                return i;
        }
        return -1;
    }

    // The index's order: shorter keys first, keys of one length by their
    // characters. Any total order finds a key; most keys of one table differ
    // in length, which this order tells apart without reading a character.
    static bool indexOrder(QStringView a, QStringView b)
    {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }

    // Position among the index's sorted slots where the key is or would be, and
    // whether it is there.
    std::pair<int, bool> indexSlot(const QString &key) const
    {
        const QStringView k(key);
        const auto first = m_index.cbegin() + IndexBase;
        const auto it = std::lower_bound(first, m_index.cend(), k, [this](quint32 position, QStringView v) {
            return indexOrder(m_entries.at(int(position)).key, v);
        });
        const bool found = it != m_index.cend() && QStringView(m_entries.at(int(*it)).key) == k;
        return {int(it - first), found};
    }

    void dropIndex()
    {
        m_index = QVector<quint32>();
    }

    QVector<Entry> m_entries;
    QVector<quint32> m_index;
    Entry m_single;
    bool m_inline = false;
};

// The values tables of a data pack.
using OvOrderedMap = OvOrderedMapT<QVariant>;

extern template class OvOrderedMapT<QVariant>;
