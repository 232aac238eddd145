#pragma once
// The items playing one path, in GUID order: a value of the library's path
// indexes. Nearly every path is played by one item, so the first is held in
// place and only the items after it take a list; a path of one item costs
// the index no allocation of its own.
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class OvMediaItemBase;

class OvItemsByGuid
{
public:
    // Adds the item under its GUID, or gives the GUID this item.
    void insert(const QString &guid, OvMediaItemBase *item);
    void remove(const QString &guid);
    bool isEmpty() const { return !m_first.item; }
    // The item of the lowest GUID, or null.
    OvMediaItemBase *first() const { return m_first.item; }
    QList<OvMediaItemBase *> values() const;
    QStringList keys() const;

private:
    struct Entry
    {
        QString guid;
        OvMediaItemBase *item = nullptr;
    };
    // Inserts into the sorted list after the first.
    void insertMore(const Entry &entry);
    // One part of every entry, in GUID order.
    template <class List, class Part>
    List collect(Part part) const;

    Entry m_first;
    std::vector<Entry> m_more; // GUIDs above the first's, sorted
};
