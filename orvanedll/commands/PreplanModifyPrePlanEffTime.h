#pragma once
// A pre-plan's switch-effect times (ms), on the pre-plan and every working
// copy a pre-open made of it; one announcement (1708) for the pre-plan.
// Keys: 0 the pre-plan's GUID, 1 the in time, 2 the out time.
#include "commands/OvContentCommand.h"

namespace CmdImpl::Preplan {

class ModifyPrePlanEffTime : public OvContentCommand
{
public:
    static constexpr int typeId = 310;

    ModifyPrePlanEffTime(const QString &prePlanGuid, int inMs, int outMs);
    explicit ModifyPrePlanEffTime(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_prePlanGuid;
    qint64 m_in = 0;
    qint64 m_out = 0;
};

} // namespace CmdImpl::Preplan
