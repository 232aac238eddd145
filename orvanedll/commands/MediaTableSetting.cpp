#include "commands/MediaTableSetting.h"

#include "commands/MediaCommandArgs.h"
#include "logging/OvLogging.h"
#include "media/OvTableData.h"
#include "media/OvTableMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {

const OvCMD::CommandRegistration<TableSetting> tableSettingBuilder(TableSetting::typeId);

// Empty bytes are the default table; anything else must read as a table.
bool isTable(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    OvTableData table;
    QString error;
    if (OvTableData::fromBytes(bytes, table, &error))
        return true;
    qCWarning(lcOrvane) << "table setting refused: damaged table data:" << error;
    return false;
}

} // namespace

TableSetting::TableSetting(OvTableMediaItem *item, const QByteArray &tableData)
    : m_itemGuid(MediaCommandArgs::guidOf(item)), m_item(item), m_tableData(tableData)
{
    args().setValue(MediaCommandArgs::key(0), m_itemGuid);
    args().setValue(MediaCommandArgs::key(1), m_tableData);
    m_tableRead = isTable(m_tableData);
    addItemPrecondition();
}

TableSetting::TableSetting(const OvDataPack &pack)
    : OvCMD::OvCommandAction(pack),
      m_itemGuid(pack.value(MediaCommandArgs::key(0)).toString()),
      m_tableData(pack.value(MediaCommandArgs::key(1)).toByteArray())
{
    m_tableRead = isTable(m_tableData);
    addItemPrecondition();
}

void TableSetting::addItemPrecondition()
{
    addPrecondition([this] { return m_tableRead; });
    addPrecondition([this] { return MediaCommandArgs::resolve(m_itemGuid, &m_item); });
}

void TableSetting::redo()
{
    if (!m_item)
        return;
    m_item->applyTableData(m_tableData);
}

OvCMD::RemoteCommandAttributes TableSetting::attributes() const
{
    return MediaCommandArgs::contentAttributes();
}

} // namespace CmdImpl::Media
