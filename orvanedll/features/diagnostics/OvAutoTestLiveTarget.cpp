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
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvEffectTypes.h"
#include "media/OvOfficeMedia.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "programs/OvSwitchDetector.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderEditChangeItem.h"

#include <QDir>
#include <QFileInfo>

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

bool inReservedGroup(const OvMediaItemBase *item)
{
    const auto *group = dynamic_cast<const OvMediaGroup *>(item->parent());
    return group && group->isReservedGroup();
}

QList<OvAutoTestMedia> recordsOf(const QList<OvMediaItemBase *> &items)
{
    QList<OvAutoTestMedia> found;
    for (OvMediaItemBase *item : items) {
        found << OvAutoTestMedia{item->safeId(), item->name(), item->path(), item->mediaType(), item->isVisible(),
                                 item->hasCores() || item->hasUsers(), item->initState(), item->record()->width,
                                 item->record()->height, item->record()->duration, inReservedGroup(item)};
    }
    return found;
}

OvAutoTestGroup groupRecordOf(const OvMediaGroup *group)
{
    if (!group)
        return {};
    return OvAutoTestGroup{group->safeId(), group->name(), group->isVisible(), !group->childGroups(false).isEmpty(),
                           group->isReservedGroup()};
}

OvPrePlanMediaItem *prePlanOf(const QString &guid)
{
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(guid);
}

OvAutoTestProgramFile programFileOf(const OvProgramFileItem *file)
{
    OvAutoTestProgramFile found;
    if (!file)
        return found;
    found.guid = file->guid();
    found.name = file->record().name;
    found.mediaGuid = file->record().resourceid;
    auto *media = dynamic_cast<OvMediaItemBase *>(OvSafeObjectRegistry::instance()->find(found.mediaGuid));
    if (media) {
        found.mediaType = media->mediaType();
        found.duration = media->record()->duration;
    }
    found.width = file->record().width;
    found.height = file->record().height;
    found.endMode = file->record().endMode;
    found.playMode = file->record().playMode;
    found.position = file->record().position;
    found.angle = file->record().angle;
    if (dynamic_cast<const OvProgramOfficeFileItem *>(file)) {
        auto *office = found.mediaGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvOfficeMedia>(found.mediaGuid);
        if (office) {
            found.officePages = office->pageCount();
            found.mediaPath = office->path();
        }
    }
    return found;
}

OvProgramFileItem *liveFile(const QString &guid)
{
    OvProgramManager *programs = OvProgramManager::instance();
    for (int i = 0; programs && i < programs->totalFileCount(); ++i) {
        if (OvProgramFileItem *file = programs->fileAt(i); file && file->guid() == guid)
            return file;
    }
    return nullptr;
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
        found << groupRecordOf(sub);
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
    m_changes.later([=] {
        facade()->setBlackOutput(black);
    });
}

void OvAutoTestLiveTarget::postAddFile(const QString &groupGuid, const QString &path, const QString &mediaGuid)
{
    m_changes.later([=] {
        OvUserCallerImpl::postAddFile(groupGuid, path, mediaGuid);
    });
}

void OvAutoTestLiveTarget::removeMedia(const QString &mediaGuid)
{
    m_changes.later([=] {
        facade()->removeMedia(mediaGuid);
    });
}

void OvAutoTestLiveTarget::renameMedia(const QString &mediaGuid, const QString &name)
{
    m_changes.later([=] {
        facade()->renameMedia(mediaGuid, name);
    });
}

void OvAutoTestLiveTarget::addMediaGroup(const QString &groupGuid, const QString &name, int groupType,
                                         const QString &parentGuid)
{
    m_changes.later([=] {
        facade()->addMediaGroup(groupGuid, name, groupType, parentGuid, -1, false, true);
    });
}

void OvAutoTestLiveTarget::deleteMediaGroup(const QString &groupGuid)
{
    m_changes.later([=] {
        facade()->deleteMediaGroup(groupGuid);
    });
}

void OvAutoTestLiveTarget::renameMediaGroup(const QString &groupGuid, const QString &name)
{
    m_changes.later([=] {
        facade()->renameMediaGroup(groupGuid, name);
    });
}

void OvAutoTestLiveTarget::importFolder(const QString &folder, const QString &groupGuid)
{
    m_changes.later([=] {
        facade()->importFolder(folder, groupGuid);
    });
}

void OvAutoTestLiveTarget::moveMediaNodes(const QStringList &nodes, const QString &targetGroup, int index)
{
    m_changes.later([=] {
        facade()->moveMediaNodes(nodes, targetGroup, index);
    });
}

void OvAutoTestLiveTarget::postAddPlaylist(const QString &guid, const QString &name,
                                           const QList<OvAutoTestPlaylistEntry> &entries)
{
    m_changes.later([=] {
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
    });
}

void OvAutoTestLiveTarget::replaceMedia(const QString &mediaGuid, const QString &path)
{
    m_changes.later([=] {
        facade()->replaceMedia(mediaGuid, path);
    });
}

void OvAutoTestLiveTarget::reloadOfficeMedia(const QString &mediaGuid)
{
    m_changes.later([=] {
        facade()->reloadOfficeMedia(mediaGuid);
    });
}

void OvAutoTestLiveTarget::postAddNetLiveStream(const QString &guid, const QString &groupGuid,
                                                const QString &address)
{
    m_changes.later([=] {
        OvUserCallerImpl::postAddNetLiveStream(guid, groupGuid, address);
    });
}

void OvAutoTestLiveTarget::createProject(const QString &path)
{
    m_changes.later([=] {
        // The project is saved in its folder: a fresh home may have no
        // desktop yet, and the projects' folder may have gone since it was
        // chosen.
        QDir().mkpath(QFileInfo(path).absolutePath());
        facade()->createProject(path, QString());
    });
}

void OvAutoTestLiveTarget::saveProject()
{
    m_changes.later([=] {
        facade()->saveProject();
    });
}

void OvAutoTestLiveTarget::closeProject()
{
    m_changes.later([=] {
        facade()->closeProject(true, true);
    });
}

void OvAutoTestLiveTarget::openProject(const QString &path)
{
    m_changes.later([=] {
        facade()->openProject(path);
    });
}

void OvAutoTestLiveTarget::deleteRecentProject(int index)
{
    // The list may have moved by the time the change runs (a project made
    // meanwhile comes first): the entry is found again by its path, so that
    // no other project is deleted in its place.
    const QString path = recentProjects().value(index);
    if (path.isEmpty())
        return;
    m_changes.later([this, path] {
        const int now = recentProjects().indexOf(path);
        if (now >= 0)
            facade()->deleteRecentProject(now, true);
    });
}

void OvAutoTestLiveTarget::addMonitor(const st_MonitorInfoStru &record)
{
    m_changes.later([=] {
        facade()->addMonitor(record);
    });
}

void OvAutoTestLiveTarget::addScreen(const st_MonitorInfoStru &record)
{
    m_changes.later([=] {
        facade()->addScreen(record);
    });
}

void OvAutoTestLiveTarget::removeMonitor(const QString &guid)
{
    m_changes.later([=] {
        facade()->removeMonitor(guid);
    });
}

void OvAutoTestLiveTarget::modifyMonitor(const QString &guid, const st_MonitorInfoStru &record)
{
    m_changes.later([=] {
        facade()->modifyMonitor(guid, record);
    });
}

void OvAutoTestLiveTarget::updateScreenLayers(const QStringList &screenGuids)
{
    m_changes.later([=] {
        facade()->updateScreenLayers(screenGuids);
    });
}

void OvAutoTestLiveTarget::setWorkMode(int mode)
{
    m_changes.later([=] {
        facade()->setWorkMode(mode, false);
    });
}

void OvAutoTestLiveTarget::preeditOutput()
{
    m_changes.later([=] {
        facade()->preeditOutput(true);
    });
}

void OvAutoTestLiveTarget::syncProjectToPeers()
{
    m_changes.later([=] {
        facade()->syncProjectToPeers();
    });
}

void OvAutoTestLiveTarget::openPreplan(const QString &prePlanGuid, const QString &stageGuid)
{
    m_changes.later([=] {
        facade()->openPreplan(prePlanGuid, stageGuid, 1, 0);
    });
}

void OvAutoTestLiveTarget::updatePreplanFromStage(const QString &prePlanGuid, const QString &stageGuid)
{
    m_changes.later([=] {
        facade()->updatePreplanFromStage(prePlanGuid, stageGuid, 0);
    });
}

int OvAutoTestLiveTarget::programFileCount() const
{
    OvProgramManager *programs = OvProgramManager::instance();
    return programs ? programs->totalFileCount() : 0;
}

OvAutoTestProgramFile OvAutoTestLiveTarget::programFileAt(int index) const
{
    OvProgramManager *programs = OvProgramManager::instance();
    return programFileOf(programs ? programs->fileAt(index) : nullptr);
}

QList<OvAutoTestProgramFile> OvAutoTestLiveTarget::currentProgramFiles() const
{
    QList<OvAutoTestProgramFile> files;
    OvStageManager *stages = OvStageManager::instance();
    OvStageItem *stage = stages ? stages->currentStage() : nullptr;
    OvProgramItem *program = stage ? stage->currentProgram() : nullptr;
    if (!program)
        return files;
    for (const OvProgramItem::LayerPtr &layer : program->getLayers()) {
        for (const std::shared_ptr<OvProgramFileItem> &file : layer->fileList())
            files << programFileOf(file.get());
    }
    return files;
}

void OvAutoTestLiveTarget::addMediaToProgram(const QString &mediaGuid, const PointRect &rect)
{
    m_changes.later([=] {
        OvProgramManager *programs = OvProgramManager::instance();
        OvProgramItem *program = programs ? programs->currentCanvasProgram() : nullptr;
        OvProgramLayerItem *layer = program ? program->getCurrentLayer() : nullptr;
        if (layer)
            facade()->addMediaToProgram(mediaGuid, layer->guid(), rect, 0, false);
    });
}

void OvAutoTestLiveTarget::removeProgramFile(const QString &fileGuid)
{
    m_changes.later([=] {
        facade()->removeProgramFile(fileGuid);
    });
}

void OvAutoTestLiveTarget::replaceFiles(const QStringList &fileGuids, const QString &mediaGuid)
{
    m_changes.later([=] {
        facade()->replaceFiles(fileGuids, mediaGuid);
    });
}

void OvAutoTestLiveTarget::seekProgramFile(const QString &fileGuid, qint64 positionMs)
{
    m_changes.later([=] {
        facade()->seekProgramFile(fileGuid, positionMs);
    });
}

void OvAutoTestLiveTarget::setProgramFileVolume(const QString &fileGuid, int volume)
{
    m_changes.later([=] {
        facade()->setProgramFileVolume(fileGuid, volume);
    });
}

// A change of a program file's settings, made on its record as it stands
// when the change runs.
void OvAutoTestLiveTarget::changeRecord(const QString &fileGuid, qint64 flags,
                                        std::function<void(st_ProgramFileInfoStru &)> edit)
{
    m_changes.later([fileGuid, flags, edit = std::move(edit)] {
        if (OvProgramFileItem *file = liveFile(fileGuid)) {
            st_ProgramFileInfoStru record = file->record();
            edit(record);
            facade()->setProgramFileBaseSetting(fileGuid, flags, record, {});
        }
    });
}

void OvAutoTestLiveTarget::setProgramFileOpacity(const QString &fileGuid, float alpha)
{
    changeRecord(fileGuid, 16, [=](st_ProgramFileInfoStru &record) {
        record.fAlpha = alpha;
    });
}

void OvAutoTestLiveTarget::setProgramFilePlayMode(const QString &fileGuid, int playMode, qint64 playtimeMs)
{
    changeRecord(fileGuid, 2, [=](st_ProgramFileInfoStru &record) {
        record.playMode = playMode;
        if (playMode == 1)
            record.playtime = playtimeMs;
    });
}

void OvAutoTestLiveTarget::setProgramFileTimeCut(const QString &fileGuid, qint64 startMs, qint64 endMs,
                                                 qint64 playtimeMs)
{
    m_changes.later([=] {
        if (OvProgramFileItem *file = liveFile(fileGuid)) {
            st_ProgramFileInfoStru record = file->record();
            record.enableTimeCut = true;
            record.starttime = startMs;
            record.endtime = endMs;
            record.playtime = playtimeMs;
            OvUserCallerImpl::runProgramFileBaseSetting(fileGuid, 1, record);
        }
    });
}

void OvAutoTestLiveTarget::setProgramFileClip(const QString &fileGuid, const OvAutoTestClip &clip)
{
    changeRecord(fileGuid, 0x4000, [=](st_ProgramFileInfoStru &record) {
        record.clipMode = clip.mode;
        record.clipUp = clip.up;
        record.clipDown = clip.down;
        record.clipLeft = clip.left;
        record.clipRight = clip.right;
        record.clipStretch = clip.stretch;
    });
}

void OvAutoTestLiveTarget::setProgramFileEndMode(const QString &fileGuid, const OvAutoTestEndMode &mode)
{
    changeRecord(fileGuid, 4, [=](st_ProgramFileInfoStru &record) {
        record.endMode = mode.endMode;
        record.playMode = mode.playMode;
        record.playCount = mode.playCount;
        record.playtime = mode.playtimeMs;
        if (!mode.nextPlayResourceId.isEmpty())
            record.nextPlayResourceId = mode.nextPlayResourceId;
    });
}

QList<OvAutoTestNode> OvAutoTestLiveTarget::childrenOf(const QString &groupGuid) const
{
    QList<OvAutoTestNode> found;
    OvMediaGroup *group = groupOf(groupGuid);
    if (!group)
        return found;
    for (OvMediaNode *child : group->children()) {
        if (auto *sub = dynamic_cast<OvMediaGroup *>(child))
            found << OvAutoTestNode{sub->safeId(), sub->name(), true, sub->isReservedGroup()};
        else if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
            found << OvAutoTestNode{item->safeId(), item->name(), false, false};
    }
    return found;
}

OvAutoTestGroup OvAutoTestLiveTarget::activeGroup() const
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return groupRecordOf(library ? library->activeGroup() : nullptr);
}

bool OvAutoTestLiveTarget::switchIdle() const
{
    OvSwitchDetector *detector = OvSwitchDetector::existing();
    return !detector || detector->isIdle();
}

QString OvAutoTestLiveTarget::nextPrePlanName(bool mainKv) const
{
    return OvPrePlanMediaItem::makePrePlanName(PPDT_PrePlan, mainKv, QString());
}

bool OvAutoTestLiveTarget::typeHasTrait0(int mediaType) const
{
    return OvMediaKinds::typeHasTrait0(mediaType);
}

int OvAutoTestLiveTarget::prePlanTargetCount() const
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return library ? library->prePlanGroups().size() : 0;
}

QStringList OvAutoTestLiveTarget::prePlanFileGuids(const QString &prePlanGuid) const
{
    QStringList guids;
    if (OvPrePlanMediaItem *prePlan = prePlanOf(prePlanGuid)) {
        for (const auto &file : prePlan->programFiles())
            guids << file->guid;
    }
    return guids;
}

bool OvAutoTestLiveTarget::hasRenderRect(const QString &fileGuid) const
{
    OvProgramFileItem *file = liveFile(fileGuid);
    return file && file->renderRect();
}

QList<OvAutoTestEffect> OvAutoTestLiveTarget::effectsOf(const QString &fileGuid) const
{
    QList<OvAutoTestEffect> effects;
    OvProgramFileItem *file = liveFile(fileGuid);
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    if (!rect)
        return effects;
    for (const QSharedPointer<OvRenderEffectObj> &effect : rect->effectObjList(true)) {
        if (effect)
            effects << OvAutoTestEffect{effect->type(), effect->getEffectEnabled()};
    }
    return effects;
}

QList<OvAutoTestEffectType> OvAutoTestLiveTarget::effectTable() const
{
    QList<OvAutoTestEffectType> table;
    for (const OvEffectTypeEntry &entry : g_EffectStringList())
        table << OvAutoTestEffectType{entry.type, entry.secondText};
    return table;
}

void OvAutoTestLiveTarget::savePreplanFromStage(const QString &stageGuid, const QString &name, const QString &groupGuid,
                                                int kind)
{
    m_changes.later([=] {
        facade()->addPreplanFromStage(stageGuid, name, groupGuid, PPDT_PrePlan, kind, 0);
    });
}

void OvAutoTestLiveTarget::batchProducePreplans(const QStringList &mediaGuids, const QString &fileGuid)
{
    m_changes.later([=] {
        facade()->batchProducePreplans(mediaGuids, fileGuid);
    });
}

void OvAutoTestLiveTarget::setPreplanFileEndMode(const QString &prePlanGuid, const QString &fileGuid, int action)
{
    m_changes.later([=] {
        OvPrePlanMediaItem *prePlan = prePlanOf(prePlanGuid);
        if (!prePlan)
            return;
        QList<st_ProgramFileInfoStru> records;
        for (const auto &record : prePlan->setFileEndMode(action, fileGuid))
            records << *record;
        if (!records.isEmpty())
            facade()->modifyPreplanFiles(prePlanGuid, prePlan->name(), records, prePlan->invokeType());
    });
}

void OvAutoTestLiveTarget::setProgramFileOfficePage(const QString &fileGuid, int page)
{
    m_changes.later([=] {
        facade()->setProgramFileOfficeSetting(fileGuid, 1, page);
    });
}

void OvAutoTestLiveTarget::changeRenderRect(const QString &fileGuid, const PointRect &position, float angle)
{
    m_changes.later([=] {
        facade()->changeRenderRects({OvRenderEditChangeItem{fileGuid, position, angle}});
    });
}

void OvAutoTestLiveTarget::addEffect(const QString &fileGuid, int type)
{
    if (OvProgramFileItem *file = liveFile(fileGuid))
        OvProgramFileEffects::executeAddEffectOfType(file, type, defaultEffectParams(type));
}

void OvAutoTestLiveTarget::enableEffect(const QString &fileGuid, int type, bool enable)
{
    if (OvProgramFileItem *file = liveFile(fileGuid))
        OvProgramFileEffects::executeEnableEffect(file, type, enable);
}

void OvAutoTestLiveTarget::removeEffect(const QString &fileGuid, int type)
{
    if (OvProgramFileItem *file = liveFile(fileGuid))
        OvProgramFileEffects::executeRemoveEffect(file, type);
}
