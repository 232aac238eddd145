#pragma once
// The pre-plan items' command runner once the content commands are built:
// adding and updating a pre-plan run as the add-pre-plan and update-pre-plan
// commands, so that a top-level one reaches the peer stations (one run inside
// another command stays on this station). Installed when the library loads.
#include "library/OvPrePlanCommands.h"

class OvPrePlanCommandRunner : public OvPrePlanCommands
{
public:
    OvMediaItemBase *addPreplan(const QString &groupGuid, const OvDataPack &record, int index) override;
    bool updatePrePlan(const QString &prePlanGuid, int mode, const OvDataPack &programs) override;
    void postUpdatePrePlan(const QString &prePlanGuid, int mode, const OvDataPack &programs) override;
    bool insideCommand() const override;
};
