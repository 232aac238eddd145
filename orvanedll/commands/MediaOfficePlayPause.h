#pragma once
// Starts or stops the show of the office item of an id (command 246). Keys:
// 0 the item's GUID text, 1 play. An id that names no office item when the
// command is to run refuses it.
#include "commands/OvContentCommand.h"

#include <QString>

class OvOfficeMedia;

namespace CmdImpl::Media {

class OfficePlayPause : public OvContentCommand
{
public:
    static constexpr int typeId = 246;

    OfficePlayPause(const QString &itemId, bool play);
    explicit OfficePlayPause(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return typeId; }

    const QString &itemId() const { return m_itemId; }
    bool play() const { return m_play; }

private:
    QString m_itemId;
    OvOfficeMedia *m_item = nullptr;
    bool m_play = false;
};

} // namespace CmdImpl::Media
