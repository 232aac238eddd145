#pragma once
// Has the pre-plan cacher keep a pre-plan's media open ahead of use. Keys:
// 0 the pre-plan's GUID, 1 a flag handed on (unused by the cacher), 2 in
// use: the pre-plan becomes the cacher's pre-plan in use. A pre-plan with
// media of 7680 x 4320 pixels or more is never cached; the operator hears of
// it only for an in-use caching, on a station outside a station network or
// in the master or slave role.
#include "commands/OvContentCommand.h"

class OvPrePlanMediaItem;

namespace CmdImpl::Preplan {

class CachePrePlan : public OvContentCommand
{
public:
    static constexpr int typeId = 323;
    static constexpr int warnedRoles = 0x2 | 0x8;

    CachePrePlan(OvPrePlanMediaItem *prePlan, bool inUse, bool flag);
    explicit CachePrePlan(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

    // Whether this station tells the operator of a refused caching.
    static bool warnsHere();

private:
    OvPrePlanMediaItem *m_prePlan = nullptr;
    bool m_flag = false;
    bool m_inUse = false;
};

} // namespace CmdImpl::Preplan
