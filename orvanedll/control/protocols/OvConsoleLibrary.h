#pragma once
// The show as a console counts it: the pre-plan groups below the pre-plan
// root in their order (with or without the main-KV group, found by its
// reserved id, never by its name), the pre-plans of a group by child index,
// the flat list of every pre-plan, the stage of the working mode with the
// pre-plans last opened on it, and the program files of the current
// program with their effects. Reads only; main thread.
#include <QList>
#include <QString>

class OvMediaGroup;
class OvMediaNode;
class OvPrePlanMediaItem;
class OvProgramFileItem;
class OvProgramItem;
class OvRenderEffectObj;
class OvStageItem;

class OvConsoleLibrary
{
public:
    static constexpr int prePlanRootType = 8;

    static OvMediaGroup *prePlanRoot();
    // The groups right below the root; the main-KV group only when asked.
    static QList<OvMediaGroup *> groups(bool withMainKV);
    static OvMediaGroup *mainKVGroup();
    // Every pre-plan below the root, depth first; those of the main-KV
    // group only when asked.
    static QList<OvPrePlanMediaItem *> flatPreplans(bool withMainKV);
    static bool isPreplan(const OvMediaNode *node);
    // The child at the index when it is a pre-plan.
    static OvPrePlanMediaItem *preplanAt(const OvMediaNode *group, int index);
    static int preplanCount(const OvMediaNode *group);
    // The position (from 1) of the pre-plan among its group's children
    // that are pre-plans, 0 when it is not there.
    static int positionAmongPreplans(const OvMediaNode *group, const OvMediaNode *prePlan);

    // The setting "RealMode": the real-time working mode.
    static bool realMode();
    static QString stageIdByMode(bool real);
    static OvStageItem *stage(const QString &id);
    static OvStageItem *realStage();
    static OvStageItem *preeditStage();
    // The pre-plans last opened on the stage of that mode: the ordinary one
    // and the KV one.
    static OvPrePlanMediaItem *lastPreplan(bool real);
    static OvPrePlanMediaItem *lastKV(bool real);

    // The current program of the stage manager's current stage, and every
    // file of its layers in order.
    static OvProgramItem *currentProgram();
    static QList<OvProgramFileItem *> programFiles(OvProgramItem *program);
    // The file's first effect of the type, or null.
    static OvRenderEffectObj *effectOf(OvProgramFileItem *file, int type);
};
