#pragma once
// A capture input takes new device settings (command 263; first and third
// peer groups only): its name, the video and audio device texts, the open
// options and the format. Keys: 0 the item's GUID, 1 the five texts. Only
// five texts are taken; a peer's device names or options that the open
// string cannot carry (OvDeviceMediaItem's checks) are refused.
#include "commands/OvContentCommand.h"


namespace CmdImpl::Media {

class DeviceRefreshCore : public OvContentCommand
{
public:
    static constexpr int typeId = 263;

    DeviceRefreshCore(const QString &itemGuid, const QStringList &texts);
    explicit DeviceRefreshCore(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    QString m_itemGuid;
    QStringList m_texts;
};

} // namespace CmdImpl::Media
