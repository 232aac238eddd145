#include "datapack/OvDataBinder.h"

#include "datapack/OvDataPackNode.h"

OvDataBinder::OvDataBinder() : m_bindings(std::make_shared<OvBindingTable>())
{
    m_pack.d->binder = m_bindings;
}

OvDataBinder::~OvDataBinder() = default;

void OvDataBinder::bind(const QString &key, std::function<QVariant()> getter,
                        std::function<void(const QVariant &)> setter)
{
    m_bindings->bind(key, OvDataBinding{std::move(getter), std::move(setter)});
}

void OvDataBinder::bindFields(const OvFieldTable &fields, void *record)
{
    m_bindings->bindFields(fields, record);
}

void OvDataBinder::reserve(int count)
{
    m_bindings->reserve(count);
}

void OvDataBinder::attach(const OvDataPack &pack)
{
    if (!pack.isValid() || pack.isSame(m_pack))
        return;
    // The pack left behind stops being served by this object; otherwise two
    // records (say, a snapshot and the live pack) would both read the object.
    if (m_pack.d && m_pack.d->binder.lock() == m_bindings)
        m_pack.d->binder.reset();
    m_pack = pack;

    // By position and with copies: a setter may bind more keys.
    for (int i = 0; i < m_bindings->size(); ++i) {
        const QString key = m_bindings->keyAt(i);
        const bool runtime = key.startsWith(QLatin1String("runtime_"));
        const OvOrderedMap &table = runtime ? pack.d->runtimeValues : pack.d->values;
        if (table.contains(key))
            m_bindings->set(i, runtime ? pack.runtimeValue(key) : pack.value(key));
    }
    pack.d->binder = m_bindings;
}
