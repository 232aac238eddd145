#pragma once
// Removes a media item from the library as the operator's delete does: its
// users let it go first. The library refuses an item in use and the item
// stays. Key: 0 the item's GUID.
#include "commands/OvContentCommand.h"

namespace CmdImpl::Media {

class Remove : public OvContentCommand
{
public:
    static constexpr int typeId = 256;

    explicit Remove(const QString &itemGuid);
    explicit Remove(const OvDataPack &pack);

    void redo() override;
    void undo() override;
    int type() const override { return typeId; }

    // Whether the last run removed the item.
    bool removed() const { return m_removed; }

private:
    QString m_itemGuid;
    bool m_removed = false;
};

} // namespace CmdImpl::Media
