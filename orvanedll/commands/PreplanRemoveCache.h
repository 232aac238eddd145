#pragma once
// Drops one pre-plan from the cacher's cache (its held media are given back;
// a pre-plan in use is no longer). Built only from a peer's pack. Key: 0
// the pre-plan's GUID.
#include "commands/OvContentCommand.h"

class OvPrePlanMediaItem;

namespace CmdImpl::Preplan {

class RemoveCache : public OvContentCommand
{
public:
    static constexpr int typeId = 324;

    explicit RemoveCache(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    OvPrePlanMediaItem *m_prePlan = nullptr;
};

} // namespace CmdImpl::Preplan
