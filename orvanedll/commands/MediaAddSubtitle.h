#pragma once
// Adds a subtitle made from its record under the id to the group. Keys: 0 id,
// 1 group, 2 the subtitle record (every key of it travels, so a peer's item
// shows the same text, font and colours).
#include "commands/MediaAddCommand.h"

#include "media/st_SubtitleMediaStru.h"

namespace CmdImpl::Media {

class AddSubtitle : public MediaAddCommand
{
public:
    static constexpr int typeId = 220;

    AddSubtitle(const QString &id, OvMediaGroup *group, const st_SubtitleMediaStru &subtitle);
    explicit AddSubtitle(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    const st_SubtitleMediaStru &subtitle() const { return m_subtitle; }

private:
    QString m_id;
    OvMediaGroup *m_group = nullptr;
    st_SubtitleMediaStru m_subtitle;
};

} // namespace CmdImpl::Media
