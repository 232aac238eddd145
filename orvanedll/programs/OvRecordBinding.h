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

namespace OvRecordBinding {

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
    QVariant copy = value;
    if (!copy.convert(qMetaTypeId<T>()))
        return fallback;
    if (converted)
        *converted = true;
    return copy.value<T>();
}

template <class T>
void bindValue(OvDataBinder &binder, const QString &key, T &field)
{
    binder.bind(
        key, [&field]() { return QVariant::fromValue(field); },
        [&field](const QVariant &value) { field = convertedOr<T>(value, T()); });
}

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

// Puts a key into the values table, or into the run-time table when it is a
// run-time key, so that run-time values never reach a saved project.
void writeValue(OvDataPack &pack, const QString &key, const QVariant &value);

} // namespace OvRecordBinding
