#include "commands/PreplanRemoveCache.h"

#include "library/OvPrePlanCacher.h"
#include "library/OvPrePlanMediaItem.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<RemoveCache> removeCacheRegistration(RemoveCache::typeId);
}

RemoveCache::RemoveCache(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString guid = reader.text();
    takeReadResult(reader);
    m_prePlan = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(guid);
}

OvCMD::RemoteCommandAttributes RemoveCache::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x05);
}

void RemoveCache::redo()
{
    if (!m_prePlan || !OvSafeObjectRegistry::instance()->isAlive(m_prePlan))
        return;
    OvPrePlanCacher *cacher = OvPrePlanCacher::instance();
    cacher->removeCache(m_prePlan);
    // A pre-plan dropped from the cache is no longer the one in use.
    if (cacher->manualPrePlan() == m_prePlan)
        cacher->setManualPrePlan(nullptr);
}

} // namespace CmdImpl::Preplan
