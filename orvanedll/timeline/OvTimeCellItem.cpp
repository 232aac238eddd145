#include "timeline/OvTimeCellItem.h"

#include "timeline/OvTimeLayerItem.h"

#include <QListWidget>

OvTimeCellItem::OvTimeCellItem(OvTimeLayerItem *row, QObject *parent) : QObject(parent), m_row(row) {}

void OvTimeCellItem::moveToRow(OvTimeLayerItem *newRow)
{
    if (!newRow || newRow == m_row)
        return;
    if (m_row)
        m_row->removeCell(this);
    m_row = newRow;
    if (QListWidgetItem *entry = newRow->listItem(); entry && entry->listWidget())
        entry->listWidget()->setCurrentItem(entry);
    newRow->addCell(this);
}
