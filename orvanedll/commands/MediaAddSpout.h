#pragma once
// Adds a Spout sender under the id to the group, named with the sender's
// display name. Keys: 0 id, 1 group, 2 the sender record.
#include "commands/MediaAddCommand.h"
#include "commands/st_SpoutSourceParam.h"

namespace CmdImpl::Media {

class AddSpout : public MediaAddCommand
{
public:
    static constexpr int typeId = 211;

    AddSpout(const QString &id, OvMediaGroup *group, const st_SpoutSourceParam &sender);
    explicit AddSpout(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    const st_SpoutSourceParam &sender() const { return m_sender; }

private:
    QString m_id;
    OvMediaGroup *m_group = nullptr;
    st_SpoutSourceParam m_sender;
};

} // namespace CmdImpl::Media
