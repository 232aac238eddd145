#pragma once
// Deletes a media group with everything below it. The group stays when one
// of its items may not be removed (the items removed before stay removed);
// the library's root is never deleted. Key: 0 the group's GUID.
#include "commands/OvContentCommand.h"

namespace CmdImpl::Media {

class DeleteGroup : public OvContentCommand
{
public:
    static constexpr int typeId = 202;

    explicit DeleteGroup(const QString &groupGuid);
    explicit DeleteGroup(const OvDataPack &pack);

    void redo() override;
    void undo() override;
    int type() const override { return typeId; }

    const QString &groupGuid() const { return m_groupGuid; }

private:
    QString m_groupGuid;
};

} // namespace CmdImpl::Media
