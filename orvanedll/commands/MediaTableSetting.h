#pragma once
// Gives a table item the table edited in its editor (command 238). The item
// travels as its GUID and is looked up when the command is to run; bytes
// that are not a table (damaged on the way from a peer) refuse the command.
#include "command/OvCommandAction.h"

#include <QByteArray>
#include <QString>

class OvTableMediaItem;

namespace CmdImpl::Media {

class TableSetting : public OvCMD::OvCommandAction
{
public:
    static constexpr int typeId = 238;

    TableSetting(OvTableMediaItem *item, const QByteArray &tableData);
    explicit TableSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    bool hasTable() const { return m_tableRead; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    void addItemPrecondition();

    QString m_itemGuid;
    OvTableMediaItem *m_item = nullptr;
    QByteArray m_tableData;
    bool m_tableRead = true;
};

} // namespace CmdImpl::Media
