#include "datapack/OvBindingTable.h"

#include <utility>

int OvBindingTable::position(const QString &key) const
{
    return m_fields ? m_fields->positionOf(key) : m_closures.positionOf(key);
}

QVariant OvBindingTable::get(int position) const
{
    if (m_fields)
        return m_fields->at(position).value.get(m_record);
    const auto &getter = m_closures.at(position).value.getter;
    return getter ? getter() : QVariant();
}

void OvBindingTable::set(int position, const QVariant &value) const
{
    if (m_fields) {
        m_fields->at(position).value.set(m_record, value);
        return;
    }
    // A copy: the setter may bind more keys and move the table.
    const auto setter = m_closures.at(position).value.setter;
    if (setter)
        setter(value);
}

void OvBindingTable::bindFields(const OvFieldTable &fields, void *record)
{
    if (!m_fields && m_closures.isEmpty()) {
        m_fields = &fields;
        m_record = record;
        return;
    }
    // Bound before: these fields join the closures, in order.
    fieldsToClosures();
    appendAsClosures(fields, record);
}

void OvBindingTable::bind(const QString &key, OvDataBinding binding)
{
    fieldsToClosures();
    m_closures.insert(key, std::move(binding));
}

void OvBindingTable::fieldsToClosures()
{
    if (!m_fields)
        return;
    const OvFieldTable *fields = m_fields;
    m_fields = nullptr;
    appendAsClosures(*fields, std::exchange(m_record, nullptr));
}

void OvBindingTable::appendAsClosures(const OvFieldTable &fields, void *record)
{
    m_closures.reserve(m_closures.size() + fields.size());
    for (const auto &field : fields) {
        const OvFieldBinding binding = field.value;
        m_closures.insert(field.key,
                          OvDataBinding{[binding, record]() { return binding.get(record); },
                                        [binding, record](const QVariant &value) { binding.set(record, value); }});
    }
}
