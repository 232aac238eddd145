#pragma once
// Adds a play list under the id to the play-lists library (the first group
// of group type 2), whatever group the user was in. Keys: 0 id, 1 the play
// list record.
//
// The record's "same play time for every entry" choice has no key in the
// pack, so a peer makes the play list with it off; a key for it needs every
// station to read it first.
#include "commands/MediaAddCommand.h"

#include "media/st_PlayListParam.h"

namespace CmdImpl::Media {

class AddPlaylist : public MediaAddCommand
{
public:
    static constexpr int typeId = 229;

    AddPlaylist(const QString &id, const st_PlayListParam &list);
    explicit AddPlaylist(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    const st_PlayListParam &list() const { return m_list; }

private:
    QString m_id;
    st_PlayListParam m_list;
};

} // namespace CmdImpl::Media
