#pragma once
// A media file's interlace mode and HDR-to-SDR switch (command 264), passed on
// to the program files that play it. Keys: 0 the item's GUID, 1 the
// interlace mode, 2 HDR to SDR.
#include "commands/OvContentCommand.h"
#include "media/st_MediaInfoStru.h"

namespace CmdImpl::Media {

class MediaSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 264;

    MediaSetting(const QString &itemGuid, int interlacedMode, bool hdrToSdr);
    explicit MediaSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    // Takes only the interlace mode and HDR switch of the record.
    MediaSetting(const QString &itemGuid, const st_MediaInfoStru &record);


private:
    QString m_itemGuid;
    int m_interlacedMode = 0;
    bool m_hdrToSdr = false;
};

} // namespace CmdImpl::Media
