#pragma once
// Gives a subtitle item new settings (command 230): text, font, colours,
// area and scrolling. Keys: 0 the item, 1 the index of the child pack that
// holds the settings record. Like every media setting it reaches the peers
// and is not kept for undo.
#include "commands/OvContentCommand.h"

#include "media/st_SubtitleMediaStru.h"

#include <QString>

class OvSubtitleMediaItem;

namespace CmdImpl::Media {

class SubtitleSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 230;

    SubtitleSetting(OvSubtitleMediaItem *item, const st_SubtitleMediaStru &record);
    explicit SubtitleSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    const st_SubtitleMediaStru &record() const { return m_record; }

private:
    OvSubtitleMediaItem *m_item = nullptr;
    st_SubtitleMediaStru m_record;
};

} // namespace CmdImpl::Media
