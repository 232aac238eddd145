#include "control/external/OvBindingGate.h"

#include "control/external/ExternalControlID.h"

#include "project/OvProjectManager.h"

#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvLockPassword.h"

bool OvBindingGate::projectOpen()
{
    OvProjectManager *projects = OvProjectManager::instance();
    return projects && projects->isProjectOpen();
}

bool OvBindingGate::isLocked()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_Locked"));
}

bool OvBindingGate::lockAllows(const QList<int> &ids)
{
    return !isLocked() || ids.contains(ECI_GlobalLock);
}

bool OvBindingGate::modeAllows(int mode)
{
    const bool real = OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
    return !(mode == 1 && !real) && !(mode == 2 && real);
}

bool OvBindingGate::passwordSet()
{
    return OvLockPassword::isSet(*OvConfiger::instance());
}
