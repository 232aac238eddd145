#pragma once
// The pre-plan commands that making, cloning and updating pre-plans run. The
// content-commands subsystem installs its runner here, which builds the
// named commands and runs them through the executor (and so to the peers);
// until then the built-in runner does the work locally, on this station.
#include "shell/OvInstalledSeam.h"

#include "datapack/OvDataPack.h"

#include <QString>

class OvMediaItemBase;

class OvPrePlanCommands : public OvInstalledSeam<OvPrePlanCommands>
{
public:
    static OvPrePlanCommands *instance() { return shared(); }

    virtual ~OvPrePlanCommands() = default;
    // CmdImpl::Preplan::AddPreplanEx: a pre-plan from the record in the pack
    // (st_PreplanMediaStru's pack form) into the group at the index (-1: the
    // end); the new item, or null.
    virtual OvMediaItemBase *addPreplan(const QString &groupGuid, const OvDataPack &record, int index);
    // CmdImpl::Preplan::UpdatePrePlan: the pre-plan's programs become the
    // pack's children; false when it did not run.
    virtual bool updatePrePlan(const QString &prePlanGuid, int mode, const OvDataPack &programs);
    // The same after whatever runs now (the runner posts the command, so a
    // change that comes later reaches the peers in its turn).
    virtual void postUpdatePrePlan(const QString &prePlanGuid, int mode, const OvDataPack &programs);
    // Whether a command runs now, which may change the stage again before
    // the render thread's next frame: a pre-plan made then takes its
    // pictures before it is added.
    virtual bool insideCommand() const { return false; }
};
