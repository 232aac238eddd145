#pragma once
// Prepares a pre-plan's switch on a stage without switching the output: the
// pre-plan's working copy (made in the hidden work group under the copy map's
// GUID, or the pre-plan itself when it is one) opens its programs on the
// stage marked to come in at the next cut (switch flag 1), and the stage's
// programs of the pre-plan's data type (all of them for data type 1) are
// marked to go out (switch flag 2). Announces the switch's start (1701) and
// keeps a write hold on the pre-plan until the push-out ends the switch.
//
// The open-pre-plan command runs it on each station as a sub-command (sync
// flags 0) before its push-out:
//   auto preOpen = std::make_shared<CmdImpl::Preplan::PreOpen>(prePlan, copyGuid, copyMap, stage);
//   preOpen->setSyncFlags(0);
//   OvCMD::executeCommand(preOpen);
//   OvPrePlanMediaItem *opened = preOpen->result();   // null: nothing opened
// Keys: 0 the pre-plan's GUID, 1 the GUID for its working copy, 2 the copy
// map (source GUID to copy GUID), 3 the stage's GUID, 4 the name of the
// user's pre-plan, 5 its group's position under the pre-plan library, 6 its
// position in that group. A slave or display station finds the pre-plan in
// its own library by those positions or by the name ("PrePlanSysnMode").
#include "commands/OvContentCommand.h"

#include <QList>
#include <QMap>

class OvPrePlanMediaItem;
class OvProgramItem;
class OvStageItem;

namespace CmdImpl::Preplan {

class PreOpen : public OvContentCommand
{
public:
    static constexpr int typeId = 306;
    static constexpr int switchStartMessage = 1701;
    static constexpr int slaveRoles = 0x8 | 0x10;
    static constexpr int mostCopies = 10000;

    PreOpen(OvPrePlanMediaItem *prePlan, const QString &copyGuid, const QMap<QString, QString> &copyMap,
            OvStageItem *stage);
    explicit PreOpen(const OvDataPack &pack);

    void redo() override;
    void undo() override;
    std::any getResult() const override { return m_prePlan; }
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

    // The working copy opened, or null.
    OvPrePlanMediaItem *result() const { return m_prePlan; }
    OvStageItem *stage() const { return m_stage; }

    // The pre-plan of a slave or display station: by the group's and the
    // item's positions (mode 0) or the first of the name, depth first (1).
    static OvPrePlanMediaItem *findInOwnLibrary(int mode, const QString &name, int groupIndex, int itemIndex);
    // Opens the pre-plan's programs on the stage as the next cut's incoming
    // programs; the programs made.
    static QList<OvProgramItem *> openPrograms(OvPrePlanMediaItem *prePlan, OvStageItem *stage);

private:
    void readUserPrePlan(OvPrePlanMediaItem *given);
    void addPreconditions(const QString &prePlanGuid, const QString &stageGuid);

    OvPrePlanMediaItem *m_prePlan = nullptr;
    OvStageItem *m_stage = nullptr;
    QString m_copyGuid;
    QMap<QString, QString> m_copyMap;
    QString m_name;
    int m_groupIndex = 0;
    int m_itemIndex = 0;
};

} // namespace CmdImpl::Preplan
