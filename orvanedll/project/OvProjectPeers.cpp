// The project as it travels to peer stations and arrives from them.
#include "project/OvProject.h"
#include "project/OvProjectStations.h"
#include "project/OvProjectSyncPack.h"

#include "library/OvPrePlanCacher.h"
#include "md5cache/OvMD5CacheManager.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

OvDataPack OvProject::toSyncPack() const
{
    OvDataPack root = toDataPack().clone();
    OvProjectSyncPack::addFileIdentities(root, *OvMD5CacheManager::instance());
    OvProjectSyncPack::publishMonitorAddresses(root, OvProjectStations::shared()->localAddress());
    OvDataPack caches;
    if (OvPrePlanCacher *cacher = OvPrePlanCacher::existing())
        caches = cacher->cacheReportPack();
    else
        caches.setName(QStringLiteral("runtime_PrePlanCaches"));
    return OvProjectSyncPack::build(root, m_images, caches);
}

QString OvProject::syncId() const
{
    const QString id = OvProjectSyncPack::syncIdOf(m_savedPack);
    return id.isEmpty() ? createGuid() : id;
}

QStringList OvProject::missingFiles() const
{
    // A display station reports only the files its outputs use; the list of
    // those is not reachable in this build, so it reports every missing
    // file, which over-delivers rather than leaving an output without its
    // media.
    return OvProjectSyncPack::missingFiles(m_savedPack);
}
