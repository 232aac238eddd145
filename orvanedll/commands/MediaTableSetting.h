#pragma once
// Gives a table item the table edited in its editor (command 238). Keys: 0
// the item, 1 the table data (bytes). The item is looked up when the command
// is to run; bytes that are not a table (damaged on the way from a peer)
// refuse the command.
#include "commands/OvContentCommand.h"

#include <QByteArray>
#include <QString>

class OvTableMediaItem;

namespace CmdImpl::Media {

class TableSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 238;

    TableSetting(OvTableMediaItem *item, const QByteArray &tableData);
    explicit TableSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    bool hasTable() const { return readFault().isEmpty(); }

private:
    // Empty bytes are the default table; anything else must read as one.
    void checkTable();

    OvTableMediaItem *m_item = nullptr;
    QByteArray m_tableData;
};

} // namespace CmdImpl::Media
