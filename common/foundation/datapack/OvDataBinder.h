#pragma once
// Binds a live object's state to a data pack: reads and writes of bound keys
// go to the object's getters and setters instead of the pack's tables. The
// object owns the binder as a member; packs hold only a weak reference to its
// binding table, so when the binder goes the pack falls back to its tables.
#include "datapack/OvBindingTable.h"
#include "datapack/OvDataPack.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class OvDataBinder
{
public:
    // Creates an empty binding table and a new pack, attached to it.
    OvDataBinder();
    ~OvDataBinder();
    OvDataBinder(const OvDataBinder &) = delete;
    OvDataBinder &operator=(const OvDataBinder &) = delete;

    // Registers (or replaces) the closures of a key; the key keeps its first
    // registration position.
    void bind(const QString &key, std::function<QVariant()> getter, std::function<void(const QVariant &)> setter);
    // Binds every field of the table to the record at that address. The
    // table is shared by all records of the kind and must outlive them.
    void bindFields(const OvFieldTable &fields, void *record);
    // Room for `count` keys in all, for an object that binds many at once:
    // the table then grows once instead of moving every binding as it does.
    void reserve(int count);

    // Serves the pack from now on; bound keys the pack already holds are
    // handed to their setters first, in registration order.
    void attach(const OvDataPack &pack);
    OvDataPack pack() const { return m_pack; }

private:
    std::shared_ptr<OvBindingTable> m_bindings;
    OvDataPack m_pack;
};
