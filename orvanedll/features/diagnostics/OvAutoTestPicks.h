#pragma once
// Some items of lists the target returned, picked by a rule, without copies:
// the lists are held (shared, never changed) and the picks point into them.
// The operations draw one item or walk the picks of a library of hundreds
// of media every tick; copying each picked record cost more than the draw.
#include <QList>

#include <map>
#include <vector>

template <typename T>
class OvAutoTestPicks
{
public:
    class const_iterator
    {
    public:
        explicit const_iterator(typename std::vector<const T *>::const_iterator at) : at(at) {}
        const T &operator*() const { return **at; }
        const T *operator->() const { return *at; }
        const_iterator &operator++()
        {
            ++at;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return at != other.at; }
        bool operator==(const const_iterator &other) const { return at == other.at; }

    private:
        typename std::vector<const T *>::const_iterator at;
    };

    // Picks the items of `source` that `keep` takes, after those picked before.
    template <typename Keep>
    void addFrom(const QList<T> &source, Keep keep)
    {
        held.push_back(source);
        for (const T &item : qAsConst(held.back())) {
            if (keep(item))
                picked.push_back(&item);
        }
    }
    void addFrom(const QList<T> &source)
    {
        picked.reserve(picked.size() + size_t(source.size()));
        addFrom(source, [](const T &) { return true; });
    }

    // Takes the pick out of the picks; the item stays held.
    const T &takeAt(int index)
    {
        const T *item = picked.at(size_t(index));
        picked.erase(picked.begin() + index);
        return *item;
    }

    // The picks were made of `source` alone, which has not changed since.
    bool isOnlyFrom(const QList<T> &source) const { return held.size() == 1 && held.front().isSharedWith(source); }

    int size() const { return int(picked.size()); }
    bool isEmpty() const { return picked.empty(); }
    const T &at(int index) const { return *picked.at(size_t(index)); }
    const_iterator begin() const { return const_iterator(picked.begin()); }
    const_iterator end() const { return const_iterator(picked.end()); }

private:
    // QList keeps its items where they are while a copy shares them and
    // none is changed, so moving the lists about keeps the picks valid.
    std::vector<QList<T>> held;
    std::vector<const T *> picked;
};

// The picks of each rule, made again only when the target hands out a list
// other than the one they were made of: the target's lists change only when
// the library does, a few times a second at most, while every tick reads
// them.
template <typename T>
class OvAutoTestPickCache
{
public:
    // `rule` names `keep`: one rule, one way of picking.
    template <typename Keep>
    const OvAutoTestPicks<T> &picks(int rule, const QList<T> &source, Keep keep)
    {
        OvAutoTestPicks<T> &entry = entries[rule];
        if (!entry.isOnlyFrom(source)) {
            entry = OvAutoTestPicks<T>();
            entry.addFrom(source, keep);
        }
        return entry;
    }

private:
    std::map<int, OvAutoTestPicks<T>> entries;
};
