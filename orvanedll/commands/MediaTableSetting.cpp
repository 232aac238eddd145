#include "commands/MediaTableSetting.h"

#include "media/OvTableState.h"
#include "media/OvTableMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<TableSetting> tableSettingBuilder(TableSetting::typeId);
}

TableSetting::TableSetting(OvTableMediaItem *item, const QByteArray &tableData) : m_item(item), m_tableData(tableData)
{
    const QString itemGuid = OvContentArgWriter::guidOf(item);
    argWriter().guid(itemGuid).value(m_tableData);
    checkTable();
    addPointerPrecondition(itemGuid, &TableSetting::m_item, true);
}

TableSetting::TableSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString itemGuid = reader.guid();
    m_tableData = reader.value().toByteArray();
    takeReadResult(reader);
    checkTable();
    addPointerPrecondition(itemGuid, &TableSetting::m_item, true);
}

void TableSetting::checkTable()
{
    if (m_tableData.isEmpty())
        return;
    OvTableState table;
    QString error;
    if (!OvTableState::fromBytes(m_tableData, table, &error))
        refuseRead(QStringLiteral("damaged table data: %1").arg(error));
}

void TableSetting::redo()
{
    if (m_item)
        m_item->applyTableData(m_tableData);
}

} // namespace CmdImpl::Media
