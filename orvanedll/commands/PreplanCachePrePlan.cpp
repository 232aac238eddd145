#include "commands/PreplanCachePrePlan.h"

#include "library/OvPrePlanCacher.h"
#include "library/OvPrePlanMediaItem.h"

#include "command/OvCommandFactory.h"
#include "command/OvStationNetwork.h"
#include "dialogs/OvTipDlg.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QApplication>

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<CachePrePlan> cachePrePlanRegistration(CachePrePlan::typeId);
}

CachePrePlan::CachePrePlan(OvPrePlanMediaItem *prePlan, bool inUse, bool flag)
    : m_prePlan(prePlan), m_flag(flag), m_inUse(inUse)
{
    const QString guid = OvContentArgWriter::guidOf(prePlan);
    argWriter().guid(guid).boolean(m_flag).boolean(m_inUse);
    addPointerPrecondition(guid, &CachePrePlan::m_prePlan);
}

CachePrePlan::CachePrePlan(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString guid = reader.text();
    m_flag = reader.boolean();
    m_inUse = reader.boolean();
    takeReadResult(reader);
    m_prePlan = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(guid);
}

OvCMD::RemoteCommandAttributes CachePrePlan::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x05);
}

bool CachePrePlan::warnsHere()
{
    const OvCMD::OvStationNetwork *network = OvCMD::OvStationNetwork::current();
    return !network->hasCore() || (network->localRole() & warnedRoles);
}

void CachePrePlan::redo()
{
    if (!m_prePlan || !OvSafeObjectRegistry::instance()->isAlive(m_prePlan))
        return;
    OvPrePlanCacher *cacher = OvPrePlanCacher::instance();
    if (!OvPrePlanCacher::hasOversizedMedia(m_prePlan)) {
        if (m_inUse)
            cacher->setManualPrePlan(m_prePlan);
        cacher->cachePrePlan(m_prePlan);
        return;
    }
    if (!m_inUse || !warnsHere())
        return;
    OvTipDlg::warning(QApplication::activeWindow(), QCoreApplication::translate("CachePrePlan", "预案缓存"),
                      QCoreApplication::translate("CachePrePlan", "系统资源不足，无法缓存，可能原因：预案中存在8k及以上大分辨率素材"), OvFrameDialog::Ok);
}

} // namespace CmdImpl::Preplan
