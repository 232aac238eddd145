#pragma once
// Gives a media item a new name (the item keeps at most its name length).
// Keys: 0 the item's GUID, 1 the name.
#include "commands/OvContentCommand.h"

namespace CmdImpl::Media {

class Rename : public OvContentCommand
{
public:
    static constexpr int typeId = 257;

    Rename(const QString &itemGuid, const QString &name);
    explicit Rename(const OvDataPack &pack);

    void redo() override;
    void undo() override;
    int type() const override { return typeId; }

private:
    QString m_itemGuid;
    QString m_name;
};

} // namespace CmdImpl::Media
