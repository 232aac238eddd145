#pragma once
// The binding table of an OvDataBinder: the bound keys in registration
// order, each with its getter and setter. A table serves either one record
// through a field table shared by every record of its kind, or closures
// bound key by key.
#include "datapack/OvDataBinding.h"
#include "datapack/OvOrderedMap.h"

#include <QString>
#include <QVariant>

using OvFieldTable = OvOrderedMapT<OvFieldBinding>;

class OvBindingTable
{
public:
    int size() const { return m_fields ? m_fields->size() : m_closures.size(); }
    const QString &keyAt(int position) const
    {
        return m_fields ? m_fields->at(position).key : m_closures.at(position).key;
    }
    // The key's position, or -1 when it is not bound.
    int position(const QString &key) const;

    QVariant get(int position) const;
    void set(int position, const QVariant &value) const;

    // Serves the record's fields through the shared table, which outlives
    // every binder (kinds keep theirs in a static).
    void bindFields(const OvFieldTable &fields, void *record);
    // Registers (or replaces) the closures of a key; the key keeps its first
    // registration position.
    void bind(const QString &key, OvDataBinding binding);
    void reserve(int count) { m_closures.reserve(count); }

private:
    // A closure bound beside fields turns the fields into closures first,
    // so one table keeps one order.
    void fieldsToClosures();
    void appendAsClosures(const OvFieldTable &fields, void *record);

    const OvFieldTable *m_fields = nullptr;
    void *m_record = nullptr;
    OvOrderedMapT<OvDataBinding> m_closures;
};
