#pragma once
// Replaces a media item by another file wherever it is used (command 208):
// play lists, pre-plans and programs switch to the new file's item without
// a switch effect, and the old item leaves once the command has finished.
// Keys: 0 the old item's GUID, 1 the new path, 2 the new item's GUID, 3 the
// GUID each program file of the old item gets for its replacement (pairs in
// the old GUID's order). The issuing station draws the new GUIDs, so every
// station makes the same items. A peer's path that is not absolute is
// refused.
#include "commands/OvContentCommand.h"

#include <QMap>

namespace CmdImpl::Media {

class ReplaceMedia : public OvContentCommand
{
public:
    static constexpr int typeId = 208;

    ReplaceMedia(const QString &itemGuid, const QString &newPath);
    explicit ReplaceMedia(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    QString newItemGuid() const { return m_newGuid; }
    // A received path is taken in its clean absolute form.
    const QString &newPath() const { return m_newPath; }
    const QMap<QString, QString> &fileGuids() const { return m_fileGuids; }

private:
    QString m_itemGuid;
    QString m_newPath;
    QString m_newGuid;
    QMap<QString, QString> m_fileGuids;
};

} // namespace CmdImpl::Media
