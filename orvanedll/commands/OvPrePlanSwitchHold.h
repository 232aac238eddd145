#pragma once
// The write hold a pre-plan switch keeps on the pre-plan it opens, from the
// pre-open to the end of its push-out: one hold per switch, a scoped token
// that unlocks the pre-plan's write lock exactly once, when the switch ends
// (1702) or when the pre-open fails. Holds are kept under the GUID of the
// working copy the switch opens. Main thread only.
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class OvPrePlanMediaItem;

class OvPrePlanSwitchHold
{
public:
    // The pre-plan's write lock taken at once, or an empty token when another
    // thread holds it.
    static std::unique_ptr<OvPrePlanSwitchHold> tryTake(OvPrePlanMediaItem *prePlan);
    ~OvPrePlanSwitchHold();
    OvPrePlanSwitchHold(const OvPrePlanSwitchHold &) = delete;
    OvPrePlanSwitchHold &operator=(const OvPrePlanSwitchHold &) = delete;

    // Keeps the hold until the switch of the working copy ends; a hold kept
    // before under that GUID is released.
    static void keep(const QString &workingCopyGuid, std::unique_ptr<OvPrePlanSwitchHold> hold);
    // Releases the hold of the switch, when there is one.
    static void release(const QString &workingCopyGuid);
    static bool isHeld(const QString &workingCopyGuid);

private:
    explicit OvPrePlanSwitchHold(OvPrePlanMediaItem *prePlan);
    static std::map<QString, std::unique_ptr<OvPrePlanSwitchHold>> &kept();

    QPointer<OvPrePlanMediaItem> m_prePlan;
};
