#pragma once
// Keeps a media item open with no program using it, or lets it close
// (command 262); the item's thumbnail is refreshed either way. Keys: 0 the
// item's GUID, 1 on.
#include "commands/OvContentCommand.h"


namespace CmdImpl::Media {

class SetAlwaysOpen : public OvContentCommand
{
public:
    static constexpr int typeId = 262;

    SetAlwaysOpen(const QString &itemGuid, bool alwaysOpen);
    explicit SetAlwaysOpen(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    void undo() override;

private:
    QString m_itemGuid;
    bool m_alwaysOpen = false;
};

} // namespace CmdImpl::Media
