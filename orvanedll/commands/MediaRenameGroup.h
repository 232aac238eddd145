#pragma once
// Gives a media group a new name. Keys: 0 the group's GUID, 1 the name.
#include "commands/OvContentCommand.h"

namespace CmdImpl::Media {

class RenameGroup : public OvContentCommand
{
public:
    static constexpr int typeId = 204;

    RenameGroup(const QString &groupGuid, const QString &name);
    explicit RenameGroup(const OvDataPack &pack);

    void redo() override;
    void undo() override;
    int type() const override { return typeId; }

    const QString &name() const { return m_name; }

private:
    QString m_groupGuid;
    QString m_name;
};

} // namespace CmdImpl::Media
