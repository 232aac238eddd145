#pragma once
// Keeps an item's thumbnail with the open project and shows it on the item
// (command 265). Keys: 0 the item's GUID, 1 the picture. The project keeps
// it even when the item is gone. A peer's picture over its size cap is
// refused.
#include "commands/OvContentCommand.h"

#include <QPixmap>

namespace CmdImpl::Media {

class UpdateThumbnail : public OvContentCommand
{
public:
    static constexpr int typeId = 265;
    // A thumbnail larger than this is no thumbnail.
    static constexpr int mostSide = 4096;

    UpdateThumbnail(const QString &itemGuid, const QPixmap &picture);
    explicit UpdateThumbnail(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_itemGuid;
    QPixmap m_picture;
};

} // namespace CmdImpl::Media
