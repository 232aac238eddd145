#pragma once
// Typed bindings and readers shared by the program records.
//
// A binding hands the field to the pack as a variant of the field's own type
// and takes a variant back: exactly that type is taken as it is, anything else
// is converted, and a value that does not convert leaves the field at 0,
// false or empty text (what an operator typed that is not a number is no
// number).
//
// A reader takes a key missing from the pack, a value without data or a
// value that does not convert as the record's constructed default, so an older or partial pack
// never mutes, hides or locks what it does not mention.
#include "datapack/OvDataBinder.h"
#include "datapack/OvDataPack.h"

#include <QString>
#include <QVariant>

#include <type_traits>
#include <utility>

namespace OvRecordBinding {

// A number or switch read from text as QVariant::convert reads it, without
// the variant copy and the conversion lookup: XML keeps every value as
// text, and a program's file records hold some sixty of them each.
bool fromText(const QString &text, bool &value);
bool fromText(const QString &text, int &value);
bool fromText(const QString &text, qint64 &value);
bool fromText(const QString &text, float &value);
bool fromText(const QString &text, double &value);

template <class T>
constexpr bool readsFromText = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, qint64>
                               || std::is_same_v<T, float> || std::is_same_v<T, double>;

template <class T>
T convertedOr(const QVariant &value, const T &fallback, bool *converted = nullptr)
{
    if (converted)
        *converted = false;
    // A value stored with the null flag carries no data: it says as much as
    // a missing key.
    if (!value.isValid() || value.data_ptr().is_null)
        return fallback;
    if (value.userType() == qMetaTypeId<T>()) {
        if (converted)
            *converted = true;
        return value.value<T>();
    }
    if constexpr (readsFromText<T>) {
        if (value.userType() == QMetaType::QString) {
            T read{};
            if (!fromText(*static_cast<const QString *>(value.constData()), read))
                return fallback;
            if (converted)
                *converted = true;
            return read;
        }
    }
    QVariant copy = value;
    if (!copy.convert(qMetaTypeId<T>()))
        return fallback;
    if (converted)
        *converted = true;
    return copy.value<T>();
}

// The field table of a kind of record, built once and shared by every
// record of the kind: each field is handed out and taken back as described
// above.
template <class Record>
class FieldTable
{
public:
    template <auto Member>
    FieldTable &value(const QString &key)
    {
        using T = std::remove_reference_t<decltype(std::declval<Record &>().*Member)>;
        m_table.insert(key, OvFieldBinding{
                                [](const void *record) {
                                    return QVariant::fromValue(static_cast<const Record *>(record)->*Member);
                                },
                                [](void *record, const QVariant &value) {
                                    static_cast<Record *>(record)->*Member = convertedOr<T>(value, T());
                                }});
        return *this;
    }
    // A field kept in the pack in a form of its own, read and written by
    // the two functions.
    template <QVariant (*Get)(const Record &), void (*Set)(Record &, const QVariant &)>
    FieldTable &custom(const QString &key)
    {
        m_table.insert(key, OvFieldBinding{
                                [](const void *record) { return Get(*static_cast<const Record *>(record)); },
                                [](void *record, const QVariant &value) { Set(*static_cast<Record *>(record), value); }});
        return *this;
    }
    OvFieldTable take() { return std::move(m_table); }

private:
    OvFieldTable m_table;
};

// The value of `key` in the pack's values table, or its run-time table for a
// "runtime_" key (falling back to the values table, where older packs kept it).
QVariant storedValue(const OvDataPack &pack, const QString &key);

// Keys come as QStringLiteral: a record reads some sixty of them per file
// item, and a key made from a C string at every read cost an allocation each.
template <class T>
void readValue(const OvDataPack &pack, const QString &key, T &field)
{
    field = convertedOr<T>(storedValue(pack, key), field);
}

// Reads a record's keys from one pack. A pack that no live object serves
// is read in its tables in place (no variant copied per key); a served pack
// is read through its getters, as every reader of it would.
//
// A record reads its keys in about the order its writer or its binding put
// them, so the reader looks at the entries after the last one it found
// before it searches the table: a file record's sixty keys then cost a
// string comparison each instead of a binary search each.
class PackReader
{
public:
    explicit PackReader(const OvDataPack &pack);
    template <class T>
    void read(const QString &key, T &field)
    {
        if (const QVariant *value = find(key))
            field = convertedOr<T>(*value, field);
    }
    // The key's value as text; empty when the key is absent.
    QString text(const QString &key);

private:
    // The value storedValue gives, or null when the key is absent.
    const QVariant *find(const QString &key);
    const QVariant *findValue(const QString &key);

    const OvDataPack &m_pack;
    const bool m_served;
    // Whether the list may be walked: a table that holds a key twice
    // answers only its later entry.
    const bool m_walkable;
    // The values table's entries, taken once: the pack does not change
    // while its record is read.
    const OvOrderedMap::Entry *const m_entries;
    const int m_count;
    int m_next = 0;
    QVariant m_servedValue;
};

// Puts a key into the values table, or into the run-time table when it is a
// run-time key, so that run-time values never reach a saved project.
void writeValue(OvDataPack &pack, const QString &key, const QVariant &value);

} // namespace OvRecordBinding
