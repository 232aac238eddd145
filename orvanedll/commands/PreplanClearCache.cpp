#include "commands/PreplanClearCache.h"

#include "library/OvPrePlanCacher.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<ClearCache> clearCacheRegistration(ClearCache::typeId);
}

OvCMD::RemoteCommandAttributes ClearCache::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x05);
}

void ClearCache::redo()
{
    OvPrePlanCacher::instance()->clearCache();
}

} // namespace CmdImpl::Preplan
