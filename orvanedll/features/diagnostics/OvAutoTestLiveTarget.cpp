#include "features/diagnostics/OvAutoTestLiveTarget.h"

#include "commands/OvUserCallerImpl.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorItem.h"
#include "library/OvMediaKinds.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "media/st_PlayListParam.h"
#include "ovconfig/OvConfiger.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectRecorder.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "shell/OvFileIniManager.h"
#include "shell/OvSDNetwork.h"
#include "network/link/OvNetData.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

namespace {
OvUserCallerImpl *facade()
{
    return OvUserCallerImpl::instance();
}

OvMediaGroup *groupOf(const QString &guid)
{
    if (guid.isEmpty())
        return nullptr;
    return dynamic_cast<OvMediaGroup *>(OvSafeObjectRegistry::instance()->find(guid));
}

QList<OvAutoTestMedia> recordsOf(const QList<OvMediaItemBase *> &items)
{
    QList<OvAutoTestMedia> found;
    for (OvMediaItemBase *item : items) {
        found << OvAutoTestMedia{item->safeId(), item->name(), item->path(), item->mediaType(), item->isVisible(),
                                 item->hasCores() || item->hasUsers(), item->initState()};
    }
    return found;
}

QList<OvAutoTestOutput> outputsOf(const QList<OvMonitorItem *> &items)
{
    QList<OvAutoTestOutput> outputs;
    for (OvMonitorItem *item : items) {
        st_MonitorInfoStru &info = item->getInfo();
        outputs << OvAutoTestOutput{info.guid, info};
    }
    return outputs;
}
}

bool OvAutoTestLiveTarget::isProjectOpen() const
{
    return OvProjectManager::instance()->isProjectOpen();
}

QString OvAutoTestLiveTarget::openProjectPath() const
{
    return isProjectOpen() ? OvProjectManager::instance()->projectPath() : QString();
}

bool OvAutoTestLiveTarget::blackOutput() const
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_BlackOutput"));
}

QString OvAutoTestLiveTarget::groupOfType(int groupType) const
{
    OvMediaManager *media = OvMediaManager::instance();
    OvMediaGroup *group = media ? media->groupOfType(groupType) : nullptr;
    return group ? group->safeId() : QString();
}

QList<OvAutoTestMedia> OvAutoTestLiveTarget::mediaBelow(const QString &groupGuid, bool recursive) const
{
    OvMediaGroup *group = groupOf(groupGuid);
    return group ? recordsOf(group->collectMediaItems({}, recursive)) : QList<OvAutoTestMedia>();
}

QList<OvAutoTestMedia> OvAutoTestLiveTarget::mediaOfType(int typeMask) const
{
    OvMediaManager *media = OvMediaManager::instance();
    return media ? recordsOf(media->mediaItemsOfType(typeMask)) : QList<OvAutoTestMedia>();
}

bool OvAutoTestLiveTarget::realMode() const
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
}

int OvAutoTestLiveTarget::localRole() const
{
    // Without the station network the local record is a default one.
    OvSDNetwork *network = OvSDNetwork::shared();
    return network ? network->localNode().role : OvNetData().role;
}

QString OvAutoTestLiveTarget::currentStageGuid() const
{
    OvStageManager *stages = OvStageManager::instance();
    OvStageItem *stage = stages ? stages->currentStage() : nullptr;
    return stage ? stage->safeId() : QString();
}

QList<OvAutoTestGroup> OvAutoTestLiveTarget::groupsBelow(const QString &groupGuid, bool recursive) const
{
    QList<OvAutoTestGroup> found;
    OvMediaGroup *group = groupOf(groupGuid);
    if (!group)
        return found;
    for (OvMediaGroup *sub : group->childGroups(recursive))
        found << OvAutoTestGroup{sub->safeId(), sub->name(), sub->isVisible(), !sub->childGroups(false).isEmpty(),
                                 sub->isReservedGroup()};
    return found;
}

QString OvAutoTestLiveTarget::groupName(const QString &groupGuid) const
{
    OvMediaGroup *group = groupOf(groupGuid);
    return group ? group->name() : QString();
}

bool OvAutoTestLiveTarget::isAlive(const QString &guid) const
{
    return OvSafeObjectRegistry::instance()->find(guid) != nullptr;
}

QStringList OvAutoTestLiveTarget::supportedFileFilters() const
{
    return OvMediaKinds::supportedFileFilters();
}

QStringList OvAutoTestLiveTarget::fileSuffixesOfType(int mediaType) const
{
    return OvMediaKinds::fileSuffixesOfType(mediaType);
}

QStringList OvAutoTestLiveTarget::recentProjects() const
{
    QStringList paths;
    for (const ProjectRecord &record : OvProjectRecorder::instance()->recentProjects())
        paths << record.path;
    return paths;
}

QString OvAutoTestLiveTarget::projectFolder() const
{
    return OvFileIniManager::value(QStringLiteral("ProjectPath")).toString();
}

QString OvAutoTestLiveTarget::testPageAddress() const
{
    const QString address = OvConfiger::instance()->stringValue(testPageKey());
    return address.isEmpty() ? defaultTestPage() : address;
}

QList<OvAutoTestOutput> OvAutoTestLiveTarget::monitors() const
{
    return outputsOf(OvMonitorManager::instance()->monitors());
}

QList<OvAutoTestOutput> OvAutoTestLiveTarget::screens() const
{
    return outputsOf(OvMonitorManager::instance()->screens());
}

void OvAutoTestLiveTarget::setBlackOutput(bool black)
{
    facade()->setBlackOutput(black);
}

void OvAutoTestLiveTarget::postAddFile(const QString &groupGuid, const QString &path, const QString &mediaGuid)
{
    OvUserCallerImpl::postAddFile(groupGuid, path, mediaGuid);
}

void OvAutoTestLiveTarget::removeMedia(const QString &mediaGuid)
{
    facade()->removeMedia(mediaGuid);
}

void OvAutoTestLiveTarget::renameMedia(const QString &mediaGuid, const QString &name)
{
    facade()->renameMedia(mediaGuid, name);
}

void OvAutoTestLiveTarget::addMediaGroup(const QString &groupGuid, const QString &name, int groupType,
                                         const QString &parentGuid)
{
    facade()->addMediaGroup(groupGuid, name, groupType, parentGuid, -1, false, true);
}

void OvAutoTestLiveTarget::deleteMediaGroup(const QString &groupGuid)
{
    facade()->deleteMediaGroup(groupGuid);
}

void OvAutoTestLiveTarget::renameMediaGroup(const QString &groupGuid, const QString &name)
{
    facade()->renameMediaGroup(groupGuid, name);
}

void OvAutoTestLiveTarget::importFolder(const QString &folder, const QString &groupGuid)
{
    facade()->importFolder(folder, groupGuid);
}

void OvAutoTestLiveTarget::moveMediaNodes(const QStringList &nodes, const QString &targetGroup, int index)
{
    facade()->moveMediaNodes(nodes, targetGroup, index);
}

void OvAutoTestLiveTarget::postAddPlaylist(const QString &guid, const QString &name,
                                           const QList<OvAutoTestPlaylistEntry> &entries)
{
    st_PlayListParam list;
    list.name = name;
    list.matchingSystemTime = false;
    for (const OvAutoTestPlaylistEntry &entry : entries) {
        st_PlayListParam::_PlayItemInfo item;
        item.resourceid = entry.resourceId;
        item.llPlayDuration = 600;
        list.entries << item;
    }
    OvUserCallerImpl::postAddPlaylist(guid, list);
}

void OvAutoTestLiveTarget::replaceMedia(const QString &mediaGuid, const QString &path)
{
    facade()->replaceMedia(mediaGuid, path);
}

void OvAutoTestLiveTarget::reloadOfficeMedia(const QString &mediaGuid)
{
    facade()->reloadOfficeMedia(mediaGuid);
}

void OvAutoTestLiveTarget::postAddNetLiveStream(const QString &guid, const QString &groupGuid,
                                                const QString &address)
{
    OvUserCallerImpl::postAddNetLiveStream(guid, groupGuid, address);
}

void OvAutoTestLiveTarget::createProject(const QString &path)
{
    facade()->createProject(path, QString());
}

void OvAutoTestLiveTarget::saveProject()
{
    facade()->saveProject();
}

void OvAutoTestLiveTarget::closeProject()
{
    facade()->closeProject(true, true);
}

void OvAutoTestLiveTarget::openProject(const QString &path)
{
    facade()->openProject(path);
}

void OvAutoTestLiveTarget::deleteRecentProject(int index)
{
    facade()->deleteRecentProject(index, true);
}

void OvAutoTestLiveTarget::addMonitor(const st_MonitorInfoStru &record)
{
    facade()->addMonitor(record);
}

void OvAutoTestLiveTarget::addScreen(const st_MonitorInfoStru &record)
{
    facade()->addScreen(record);
}

void OvAutoTestLiveTarget::removeMonitor(const QString &guid)
{
    facade()->removeMonitor(guid);
}

void OvAutoTestLiveTarget::modifyMonitor(const QString &guid, const st_MonitorInfoStru &record)
{
    facade()->modifyMonitor(guid, record);
}

void OvAutoTestLiveTarget::updateScreenLayers(const QStringList &screenGuids)
{
    facade()->updateScreenLayers(screenGuids);
}

void OvAutoTestLiveTarget::setWorkMode(int mode)
{
    facade()->setWorkMode(mode, false);
}

void OvAutoTestLiveTarget::preeditOutput()
{
    facade()->preeditOutput(true);
}

void OvAutoTestLiveTarget::syncProjectToPeers()
{
    facade()->syncProjectToPeers();
}

void OvAutoTestLiveTarget::openPreplan(const QString &prePlanGuid, const QString &stageGuid)
{
    facade()->openPreplan(prePlanGuid, stageGuid, 1, 0);
}

void OvAutoTestLiveTarget::updatePreplanFromStage(const QString &prePlanGuid, const QString &stageGuid)
{
    facade()->updatePreplanFromStage(prePlanGuid, stageGuid, 0);
}
