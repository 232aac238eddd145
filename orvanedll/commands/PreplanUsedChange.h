#pragma once
// Turns a pre-plan's used mark over. Key: 0 the pre-plan (GUID, found again
// before each run).
#include "commands/OvContentCommand.h"

class OvPrePlanMediaItem;

namespace CmdImpl::Preplan {

class PreplanUsedChange : public OvContentCommand
{
public:
    static constexpr int typeId = 327;

    explicit PreplanUsedChange(OvPrePlanMediaItem *prePlan);
    explicit PreplanUsedChange(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    OvPrePlanMediaItem *m_prePlan = nullptr;
};

} // namespace CmdImpl::Preplan
