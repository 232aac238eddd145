#pragma once
// Adds a count-down timer (true) or a count-up timer (false) under the id to
// the group. Keys: 0 id, 1 group, 2 count down.
#include "commands/MediaAddMediaWith2G.h"

namespace CmdImpl::Media {

class AddTimer final : public AddMediaWith2G
{
public:
    static constexpr int typeId = 224;

    AddTimer(const QString &id, OvMediaGroup *group, bool countDown);
    explicit AddTimer(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    bool countDown() const { return m_countDown; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvContentCommand::attributes(); }

private:
    bool m_countDown = false;
};

} // namespace CmdImpl::Media
