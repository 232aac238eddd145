#pragma once
// Starts or stops the show of the office item of an id (command 246); an id
// that names no office item when the command is to run refuses it.
#include "command/OvCommandAction.h"

#include <QString>

class OvOfficeMedia;

namespace CmdImpl::Media {

class OfficePlayPause : public OvCMD::OvCommandAction
{
public:
    static constexpr int typeId = 246;

    OfficePlayPause(const QString &itemId, bool play);
    explicit OfficePlayPause(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    const QString &itemId() const { return m_itemId; }
    bool play() const { return m_play; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    void addItemPrecondition();

    QString m_itemId;
    OvOfficeMedia *m_item = nullptr;
    bool m_play = false;
};

} // namespace CmdImpl::Media
