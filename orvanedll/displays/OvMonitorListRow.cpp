#include "displays/OvMonitorListRow.h"

OvMonitorListRow::OvMonitorListRow(const QString &text)
    : QListWidgetItem(text, nullptr, Type)
{
}

void OvMonitorListRow::setData(int role, const QVariant &value)
{
    QListWidgetItem::setData(role, value);
    if (role != Qt::UserRole)
        return;
    // Read back, so the kept id is whatever the role now holds.
    m_id = QListWidgetItem::data(Qt::UserRole).toInt(&m_isId);
}

QListWidgetItem *OvMonitorListRow::clone() const
{
    return new OvMonitorListRow(*this);
}

int OvMonitorListRow::recordId(const QListWidgetItem *row, bool *isId)
{
    if (row->type() == Type) {
        const auto *own = static_cast<const OvMonitorListRow *>(row);
        if (isId)
            *isId = own->m_isId;
        return own->m_id;
    }
    return row->data(Qt::UserRole).toInt(isId);
}
