#pragma once
// Writes a content command's arguments into its pack, one member after the
// other under "_key0", "_key1", ... in member order, each in its kind's one
// form (the wire form between stations):
//  - text, integer, boolean, string list and other plain values as the value;
//  - an item of the safe-object registry as its GUID text, "{nullptr_guid}"
//    for none;
//  - a record with its own pack form as the index of a child pack appended
//    for it;
//  - a list as the index of a child that holds one grandchild per element
//    (a scalar under "_key0", a tuple under "_key0", "_key1", ..., a record
//    as its own keys, a whole pack as "_key0" = 0 with the pack as the
//    grandchild's first child);
//  - a map as a list of (key, value) pairs in key order;
//  - a whole pack (wrapped) as the index of a child whose first child is a
//    copy of the pack;
//  - a record with a data-stream writer as the bytes it writes.
// Child and grandchild packs keep the default pack name.
#include "datapack/OvDataPack.h"
#include "safeobject/OvSafeObject.h"

#include <QDataStream>
#include <QIODevice>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QVector>

class OvContentArgWriter
{
public:
    // Writes into a new pack.
    OvContentArgWriter() = default;
    // Writes from argument `firstIndex` on (a subclass after its base's keys).
    explicit OvContentArgWriter(OvDataPack pack, int firstIndex = 0) : m_pack(std::move(pack)), m_index(firstIndex) {}

    static QString nullGuid() { return QStringLiteral("{nullptr_guid}"); }
    // The GUID text an item travels as.
    template <class Item>
    static QString guidOf(const Item *item)
    {
        return item ? static_cast<const OvSafeObject *>(item)->safeId() : nullGuid();
    }

    OvContentArgWriter &text(const QString &value) { return put(value); }
    OvContentArgWriter &integer(int value) { return put(value); }
    OvContentArgWriter &boolean(bool value) { return put(value); }
    OvContentArgWriter &textList(const QStringList &value) { return put(value); }
    OvContentArgWriter &int64(qint64 value) { return put(qlonglong(value)); }
    // Any other plain value (QSize, byte array, a QVariant argument).
    OvContentArgWriter &value(const QVariant &value) { return put(value); }
    // A pointer argument already held as its GUID text; empty is none.
    OvContentArgWriter &guid(const QString &guid) { return put(guid.isEmpty() ? nullGuid() : guid); }
    template <class Item>
    OvContentArgWriter &pointer(const Item *item)
    {
        return put(guidOf(item));
    }
    // A record whose pack form is already written.
    OvContentArgWriter &record(const OvDataPack &fields);
    template <class Record>
    OvContentArgWriter &record(const Record &record)
    {
        OvDataPack fields;
        record.pack(fields);
        return this->record(fields);
    }
    // Lists: elements already in their grandchild form, scalars, tuples and
    // whole packs.
    OvContentArgWriter &list(const QVector<OvDataPack> &elements);
    OvContentArgWriter &scalarList(const QVariantList &elements);
    OvContentArgWriter &textScalarList(const QStringList &elements);
    // 64-bit integers, each stored as a qlonglong.
    OvContentArgWriter &int64ScalarList(const QVector<qint64> &elements);
    OvContentArgWriter &tupleList(const QVector<QVariantList> &tuples);
    OvContentArgWriter &packList(const QVector<OvDataPack> &packs);
    template <class Key, class Value>
    OvContentArgWriter &map(const QMap<Key, Value> &entries)
    {
        QVector<QVariantList> pairs;
        for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
            pairs.append({QVariant::fromValue(entry.key()), QVariant::fromValue(entry.value())});
        return tupleList(pairs);
    }
    // A whole pack, copied into a child of its own.
    OvContentArgWriter &wrapped(const OvDataPack &pack);
    // A record with a data-stream writer, as the bytes it writes.
    template <class Record>
    OvContentArgWriter &streamRecord(const Record &record)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_12);
        stream << record;
        return put(bytes);
    }

    // The index the next argument takes.
    int nextIndex() const { return m_index; }
    // The pack written into (shared, not copied).
    const OvDataPack &pack() const { return m_pack; }

private:
    OvContentArgWriter &put(const QVariant &value);
    // The scalar list of any container whose elements make a QVariant,
    // written without a QVariantList in between.
    template <class Container>
    OvContentArgWriter &scalars(const Container &elements);
    // Appends the child and returns its index.
    int appendChild(const OvDataPack &child);

    OvDataPack m_pack;
    int m_index = 0;
};
