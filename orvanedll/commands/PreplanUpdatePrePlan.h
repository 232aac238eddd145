#pragma once
// A pre-plan's programs become the carried programs pack (what a stage now
// shows), with its thumbnail renewed when it has none, and its create type
// is stored; the settings are announced (1708). Keys: 0 the pre-plan's GUID,
// 1 the create type; the programs pack travels whole as the first child. An
// update without programs never runs.
#include "commands/OvContentCommand.h"

namespace CmdImpl::Preplan {

class UpdatePrePlan : public OvContentCommand
{
public:
    static constexpr int typeId = 311;

    UpdatePrePlan(const QString &prePlanGuid, int createType, const OvDataPack &programs);
    explicit UpdatePrePlan(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    void undo() override;
    int type() const override { return typeId; }

    bool updated() const { return m_updated; }

private:
    QString m_prePlanGuid;
    int m_createType = 0;
    OvDataPack m_programs;
    bool m_updated = false;
};

} // namespace CmdImpl::Preplan
