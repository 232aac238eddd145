#pragma once
// A pre-plan's time-code settings. Keys: 0 the pre-plan (GUID, found again
// before each run), 1 send time code while it plays, 2 the offset, 3 loop,
// 4 the loop period. Rebuilt on the peers like every pre-plan setting, so
// every station sends the same time code.
#include "commands/OvContentCommand.h"

class OvPrePlanMediaItem;

namespace CmdImpl::Preplan {

class ModifyPrePlanTimeCode : public OvContentCommand
{
public:
    static constexpr int typeId = 309;

    ModifyPrePlanTimeCode(OvPrePlanMediaItem *prePlan, bool send, qint64 offset, bool loop, qint64 loopPeriod);
    explicit ModifyPrePlanTimeCode(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    OvPrePlanMediaItem *m_prePlan = nullptr;
    bool m_send = false;
    qint64 m_offset = 0;
    bool m_loop = false;
    qint64 m_loopPeriod = 0;
};

} // namespace CmdImpl::Preplan
