#include "commands/OvPrePlanSwitchHold.h"

#include "library/OvPrePlanMediaItem.h"

std::unique_ptr<OvPrePlanSwitchHold> OvPrePlanSwitchHold::tryTake(OvPrePlanMediaItem *prePlan)
{
    if (!prePlan || !prePlan->tryLockForWrite())
        return nullptr;
    return std::unique_ptr<OvPrePlanSwitchHold>(new OvPrePlanSwitchHold(prePlan));
}

OvPrePlanSwitchHold::OvPrePlanSwitchHold(OvPrePlanMediaItem *prePlan) : m_prePlan(prePlan) {}

OvPrePlanSwitchHold::~OvPrePlanSwitchHold()
{
    // A pre-plan that went took its lock with it.
    if (m_prePlan)
        m_prePlan->unlock();
}

std::map<QString, std::unique_ptr<OvPrePlanSwitchHold>> &OvPrePlanSwitchHold::kept()
{
    static std::map<QString, std::unique_ptr<OvPrePlanSwitchHold>> holds;
    return holds;
}

void OvPrePlanSwitchHold::keep(const QString &workingCopyGuid, std::unique_ptr<OvPrePlanSwitchHold> hold)
{
    kept()[workingCopyGuid] = std::move(hold);
}

void OvPrePlanSwitchHold::release(const QString &workingCopyGuid)
{
    kept().erase(workingCopyGuid);
}

bool OvPrePlanSwitchHold::isHeld(const QString &workingCopyGuid)
{
    return kept().count(workingCopyGuid) > 0;
}
