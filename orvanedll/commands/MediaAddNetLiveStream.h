#pragma once
// Adds a network stream under the id to the group named by its GUID; with no
// such group nothing is made. Only addresses the stream item plays (its
// scheme list) are taken: another one (a local file, "concat:" and the like)
// is refused and logged before anything is made or sent on. Keys: 0 id,
// 1 group GUID, 2 the address.
#include "commands/MediaAddCommand.h"

namespace CmdImpl::Media {

class AddNetLiveStream : public MediaAddCommand
{
public:
    static constexpr int typeId = 212;

    AddNetLiveStream(const QString &id, const QString &groupGuid, const QString &address);
    explicit AddNetLiveStream(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return typeId; }

    const QString &address() const { return m_address; }

private:
    QString m_id;
    QString m_groupGuid;
    QString m_address;
};

} // namespace CmdImpl::Media
