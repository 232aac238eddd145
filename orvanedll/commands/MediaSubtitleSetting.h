#pragma once
// Gives a subtitle item new settings (command 230): text, font, colours,
// area and scrolling. The item travels as its GUID and the settings as the
// record's pack. Like every media setting it reaches the peers and is not
// kept for undo.
#include "command/OvCommandAction.h"

#include "media/st_SubtitleMediaStru.h"

#include <QString>

class OvSubtitleMediaItem;

namespace CmdImpl::Media {

class SubtitleSetting : public OvCMD::OvCommandAction
{
public:
    static constexpr int typeId = 230;

    SubtitleSetting(OvSubtitleMediaItem *item, const st_SubtitleMediaStru &record);
    explicit SubtitleSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    void addItemPrecondition();

    QString m_itemGuid;
    OvSubtitleMediaItem *m_item = nullptr;
    st_SubtitleMediaStru m_record;
};

} // namespace CmdImpl::Media
