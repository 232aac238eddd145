#pragma once
// A table keyed by text (GUIDs, file paths) in one open-addressed array
// (linear probing, removal by shifting later entries back, so no
// tombstones). Each slot holds the key's hash tag, the key and the value
// side by side: a look-up reads one slot and the key's characters, where a
// node-based hash reads a bucket, a node and the characters, and a new key
// allocates no node of its own. The registry's and the media library's
// indexes are asked for every item made, found and removed, and hold tens of
// thousands of keys.
//
// Its calls are those of QHash the indexes use. Unlike QHash, an insert may
// move the values (references and iterators last until the next insert or
// removal), erase returns nothing, and reserve never shrinks the table. Each
// table hashes with a seed of its own, so keys a peer sends cannot be chosen
// to fall onto one run of slots.
#include "containers/OvProbeSlots.h"

#include <QHash>
#include <QRandomGenerator>
#include <QString>

#include <type_traits>
#include <utility>
#include <vector>

template <class T>
struct OvStringTableSlot
{
    quint32 tag = 0; // 0: a free slot
    QString key;
    T value{};
};

template <class T>
class OvStringTable : public OvProbeSlots<OvStringTableSlot<T>, OvStringTable<T>>
{
    using Slot = OvStringTableSlot<T>;
    using Base = OvProbeSlots<Slot, OvStringTable<T>>;
    friend Base;
    using Base::m_size;
    using Base::m_slots;

    template <bool IsConst>
    class Walker
    {
        using Table = std::conditional_t<IsConst, const OvStringTable, OvStringTable>;
        using Value = std::conditional_t<IsConst, const T, T>;

    public:
        Walker() = default;
        Walker(Table *table, int slot) : m_table(table), m_slot(slot) { skipFree(); }
        // An iterator is also a const one.
        template <bool OtherConst, class = std::enable_if_t<IsConst && !OtherConst>>
        Walker(const Walker<OtherConst> &other) : m_table(other.m_table), m_slot(other.m_slot)
        {
        }

        const QString &key() const { return m_table->m_slots[size_t(m_slot)].key; }
        Value &value() const { return m_table->m_slots[size_t(m_slot)].value; }
        Value &operator*() const { return value(); }
        Value *operator->() const { return &value(); }
        Walker &operator++()
        {
            ++m_slot;
            skipFree();
            return *this;
        }
        bool operator==(const Walker &other) const { return m_slot == other.m_slot; }
        bool operator!=(const Walker &other) const { return m_slot != other.m_slot; }

    private:
        friend class OvStringTable;
        template <bool>
        friend class Walker;
        void skipFree()
        {
            const int end = int(m_table->m_slots.size());
            while (m_slot < end && !m_table->m_slots[size_t(m_slot)].tag)
                ++m_slot;
        }
        Table *m_table = nullptr;
        int m_slot = 0;
    };

public:
    using iterator = Walker<false>;
    using const_iterator = Walker<true>;

    OvStringTable() : m_seed(QRandomGenerator::global()->generate()) {}

    void swap(OvStringTable &other) noexcept
    {
        m_slots.swap(other.m_slots);
        std::swap(m_size, other.m_size);
        std::swap(m_seed, other.m_seed);
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, int(m_slots.size())); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    const_iterator cbegin() const { return const_iterator(this, 0); }
    const_iterator cend() const { return const_iterator(this, int(m_slots.size())); }
    const_iterator constBegin() const { return cbegin(); }
    const_iterator constEnd() const { return cend(); }

    iterator find(const QString &key)
    {
        const int slot = foundSlot(key);
        return slot < 0 ? end() : iterator(this, slot);
    }
    const_iterator find(const QString &key) const { return constFind(key); }
    const_iterator constFind(const QString &key) const
    {
        const int slot = foundSlot(key);
        return slot < 0 ? cend() : const_iterator(this, slot);
    }
    bool contains(const QString &key) const { return foundSlot(key) >= 0; }
    T value(const QString &key, const T &otherwise = T()) const
    {
        const int slot = foundSlot(key);
        return slot < 0 ? otherwise : m_slots[size_t(slot)].value;
    }

    // The key's value, made (default) when the key is new.
    T &operator[](const QString &key)
    {
        Base::makeRoomForOne();
        const quint32 tag = tagOf(key);
        Slot &slot = m_slots[size_t(slotOf(key, tag))];
        if (!slot.tag) {
            slot.tag = tag;
            slot.key = key;
            ++m_size;
        }
        return slot.value;
    }
    void insert(const QString &key, const T &value) { (*this)[key] = value; }

    void erase(iterator at) { Base::clearSlot(at.m_slot); }
    // How many keys went: 1 or 0.
    int remove(const QString &key)
    {
        const int slot = foundSlot(key);
        if (slot < 0)
            return 0;
        Base::clearSlot(slot);
        return 1;
    }

private:
    quint32 tagOf(const QString &key) const
    {
        // The high half of a multiplicative mix: the slot bits come from
        // every bit of Qt's hash.
        const quint32 mixed = quint32((quint64(qHash(key, m_seed)) * 0x9E3779B97F4A7C15ull) >> 32);
        return mixed ? mixed : 1;
    }
    static bool isUsed(const Slot &slot) { return slot.tag != 0; }
    int homeOfSlot(const Slot &slot) const { return homeOf(slot.tag); }
    int homeOf(quint32 tag) const { return int(tag & quint32(m_slots.size() - 1)); }
    // The slot that holds the key, else the free slot its probe reaches.
    int slotOf(const QString &key, quint32 tag) const
    {
        const Slot *cells = m_slots.data();
        return OvLinearProbe::probe(homeOf(tag), int(m_slots.size()) - 1, [&](int at) {
            return !cells[at].tag || (cells[at].tag == tag && cells[at].key == key);
        });
    }
    int foundSlot(const QString &key) const
    {
        if (m_size == 0)
            return -1;
        const int at = slotOf(key, tagOf(key));
        return m_slots[size_t(at)].tag ? at : -1;
    }
    uint m_seed = 0;
};
