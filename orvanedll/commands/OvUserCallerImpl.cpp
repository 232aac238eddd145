#include "commands/OvUserCallerImpl.h"

#include <algorithm>

#include "commands/CanvasClearStage.h"
#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
#include "commands/GlobalCtrlPlayPause.h"
#include "commands/GlobalCtrlSetMute.h"
#include "commands/GlobalCtrlSetVolume.h"
#include "commands/GlobalCtrlSetWorkMode.h"
#include "commands/GlobalCtrlSysSetting.h"
#include "commands/MediaAddFile.h"
#include "commands/MediaAddGroup.h"
#include "commands/MediaAddNetLiveStream.h"
#include "commands/MediaAddPlaylist.h"
#include "commands/MediaDeleteGroup.h"
#include "commands/MediaMoveMediaNodes.h"
#include "commands/MediaRemove.h"
#include "commands/MediaRename.h"
#include "commands/MediaReplaceMedia.h"
#include "commands/MediaRenameGroup.h"
#include "commands/MonitorAddMonitor.h"
#include "commands/MonitorAddScreen.h"
#include "commands/MonitorModify.h"
#include "commands/MonitorRemove.h"
#include "commands/MonitorSetAllEnabled.h"
#include "commands/MonitorSetBrightness.h"
#include "commands/MonitorSetContrast.h"
#include "commands/MonitorUpdateScreenLayer.h"
#include "commands/OvCommandTargets.h"
#include "commands/OvLockStepTime.h"
#include "commands/OvContentArgWriter.h"
#include "commands/ProgramFileAdd.h"
#include "commands/ProgramFileBaseSetting.h"
#include "commands/ProgramFileChangeRenderRect.h"
#include "commands/ProgramFileDebug.h"
#include "commands/ProgramFileEnableEffect.h"
#include "commands/ProgramFileLock.h"
#include "commands/ProgramFileOfficeSetting.h"
#include "commands/ProgramFileSetRenderLevel.h"
#include "commands/ProgramFileClone.h"
#include "commands/ProgramFilePlayPause.h"
#include "commands/ProgramFileReload.h"
#include "commands/ProgramFileRemove.h"
#include "commands/ProgramFileSeek.h"
#include "commands/ProgramFileSetMute.h"
#include "commands/ProgramFileSetVolume.h"
#include "commands/OvStageGuidMap.h"
#include "commands/UserCommandBatchProducedPreplans.h"
#include "commands/UserCommandBlackSwitch.h"
#include "commands/UserCommandPreeditOutput.h"
#include "commands/UserCommandReplaceFileW.h"
#include "commands/UserCommandStagePlayControl.h"

#include "programs/OvProgramDebugItem.h"
#include "project/OvProjectOperations.h"
#include "programs/OvProgramFileItem.h"
#include "programs/st_ProgramFileInfoStru.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvOfficeMedia.h"
#include "dialogs/OvTipDlg.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "commands/ProgramGroupSeek.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvShellMessageIds.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "shell/OvUnavailableNotice.h"
#include "shell/st_MonitorInfoStru.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "dialogs/OvFrameDialog.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvMsgSignal.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "smalldialogs/OvLockPassword.h"

#include "interfaces/PlayerTypes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>

using namespace CmdImpl::GlobalCtrl;

namespace {
// Type ids of the commands the facade builds by id: the families that carry
// them register their builders, and a family that is not built answers none.
enum FacadeTypeId : int {
    PreplanModifyAttr = 308, PreplanAddRemote = 303, BatchProducedPreplansId = 1107, CopyOutputToPreeditId = 1105,
    FileBaseSetting = 516, FileChangeRenderRect = 510, FileDebug = 534,
};

} // namespace

OvConfiger *OvUserCallerImpl::facadeSettings()
{
    return OvConfiger::instance();
}

bool OvUserCallerImpl::facadeSetting(const char *key)
{
    return facadeSettings()->getConfigBool(QString::fromLatin1(key));
}

OvProgramFileItem *OvUserCallerImpl::facadeFileItem(const QString &guid)
{
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(guid);
}

OvUserCallerImpl::OvUserCallerImpl()
{
    // The project operations installed before the facade keep their own
    // work; the facade answers everything else.
    if (OvUserOperations::isInstalled()) {
        m_projectOperations = OvUserOperations::shared();
        m_projectOperationsObject = dynamic_cast<QObject *>(m_projectOperations);
    }
    OvUserOperations::install(this);
    // The operator's edits that can be undone (canvas moves and the like)
    // are kept from the facade's start; a closing project takes its history
    // with it, since its commands name files that go with it.
    OvCMD::OvCommandManager::instance()->setHistoryRecording(true);
    // The task queue of pre-plan openings is emptied when the project
    // closes; it follows the switch detector from its first opening on.
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        if (OvMsgSignal *closing = bus->createSignal(MsgProjectClosing))
            connect(closing, &OvMsgSignal::trigger, this, [this] { onProjectClosing(); });
}

OvUserCallerImpl::~OvUserCallerImpl()
{
    m_pendingTasks.clear();
    m_currentTask.reset();
    if (OvUserOperations::shared() == this)
        OvUserOperations::install(projectOperations());
}

OvUserOperations *OvUserCallerImpl::projectOperations() const
{
    // The project operations may have gone with the project manager.
    if (m_projectOperations && (!m_projectOperationsObject.isNull() || !dynamic_cast<QObject *>(m_projectOperations)))
        return m_projectOperations;
    return nullptr;
}

// ---- building and posting --------------------------------------------------

void OvUserCallerImpl::refuse(const char *operation, const QString &why)
{
    qCInfo(lcOrvane).noquote() << "User operation" << operation << "refused:" << why;
}

OvCMD::CommandPtr OvUserCallerImpl::build(int typeId, const OvContentArgWriter &args, const char *operation) const
{
    OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args.pack());
    if (command)
        return command;
    qCInfo(lcOrvane).noquote() << "User operation" << operation << "needs command" << typeId
                               << "whose family this build does not have";
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvShellMsg::StatusText,
                         QStringLiteral("%1: %2").arg(QString::fromLatin1(operation), OvUnavailableNotice::text()), false);
    return nullptr;
}

void OvUserCallerImpl::postBuilt(const OvCMD::CommandPtr &command)
{
    if (!m_orderedPosts.empty()) {
        m_orderedPosts.push_back({0, command});
        return;
    }
    postNow(command);
}

void OvUserCallerImpl::postNow(const OvCMD::CommandPtr &command)
{
    if (m_postObserver)
        m_postObserver(command);
    OvCMD::postCommand(command);
}

quint64 OvUserCallerImpl::holdPost()
{
    m_orderedPosts.push_back({++m_lastHeldPlace, nullptr});
    return m_lastHeldPlace;
}

void OvUserCallerImpl::fillHeldPost(quint64 place, const OvCMD::CommandPtr &command)
{
    const auto held = std::find_if(m_orderedPosts.begin(), m_orderedPosts.end(),
                                   [place](const OrderedPost &post) { return post.place == place; });
    if (held == m_orderedPosts.end())
        return;
    held->place = 0;
    held->command = command;
    // Taken off before it is posted: a command that runs at once and posts
    // again queues behind what still waits.
    while (!m_orderedPosts.empty() && m_orderedPosts.front().place == 0) {
        const OvCMD::CommandPtr next = m_orderedPosts.front().command;
        m_orderedPosts.pop_front();
        if (next)
            postNow(next);
    }
}

bool OvUserCallerImpl::post(int typeId, const OvContentArgWriter &args, const char *operation)
{
    const OvCMD::CommandPtr command = build(typeId, args, operation);
    if (command)
        postBuilt(command);
    return command != nullptr;
}

bool OvUserCallerImpl::execute(int typeId, const OvContentArgWriter &args, const char *operation)
{
    const OvCMD::CommandPtr command = build(typeId, args, operation);
    return command && executeBuilt(command);
}

bool OvUserCallerImpl::executeBuilt(const OvCMD::CommandPtr &command)
{
    const OvCMD::ExecuteResult result = OvCMD::executeCommand(command);
    m_lastResult = result.result;
    return result.executed;
}

qint64 OvUserCallerImpl::startClock()
{
    return OvLockStepTime::frameTimeAhead();
}

OvProgramLayerItem *OvUserCallerImpl::findLayer(const QString &guid)
{
    return OvCommandTargets::layer(guid);
}

bool OvUserCallerImpl::isRegistered(const QString &guid)
{
    return OvCommandTargets::isRegistered(guid);
}

// ---- project and station operations ----------------------------------------

void OvUserCallerImpl::openProject(const QString &projectFile)
{
    if (OvUserOperations *operations = projectOperations())
        operations->openProject(projectFile);
    else
        OvUserOperations::openProject(projectFile);
}

void OvUserCallerImpl::createProject(const QString &mainFile, const QString &templateName)
{
    if (OvUserOperations *operations = projectOperations())
        operations->createProject(mainFile, templateName);
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("新建工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::closeProject(bool askToSave, bool deferred)
{
    if (OvUserOperations *operations = projectOperations())
        operations->closeProject(askToSave, deferred);
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("关闭工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::saveProject(std::function<void(bool)> done)
{
    if (OvUserOperations *operations = projectOperations())
        operations->saveProject(std::move(done));
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("保存工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::saveProjectForPeer()
{
    if (auto *operations = dynamic_cast<OvProjectOperations *>(projectOperations()))
        operations->saveProjectForPeer();
    else
        qCInfo(lcOrvane) << "A peer's save request finds no project operations here";
}

void OvUserCallerImpl::saveProjectAs(const QString &path)
{
    if (OvUserOperations *operations = projectOperations())
        operations->saveProjectAs(path);
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("工程另存为"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::requestQuit(bool deferred)
{
    if (OvUserOperations *operations = projectOperations())
        operations->requestQuit(deferred);
    else
        OvUserOperations::requestQuit(deferred);
}

void OvUserCallerImpl::syncProjectToPeers()
{
    if (OvUserOperations *operations = projectOperations())
        operations->syncProjectToPeers();
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("同步工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::sendProjectToPeers(const QStringList &stations, bool evenWhenSyncOff)
{
    if (OvUserOperations *operations = projectOperations())
        operations->sendProjectToPeers(stations, evenWhenSyncOff);
    else
        OvUnavailableNotice::show(OvMainWindowAccess::current(), tr("同步工程"), OvUnavailableNotice::projectsText());
}

void OvUserCallerImpl::backupProject(const QString &projectGuid)
{
    if (OvUserOperations *operations = projectOperations())
        operations->backupProject(projectGuid);
    else
        OvUserOperations::backupProject(projectGuid);
}

void OvUserCallerImpl::deleteRecentProject(int position, bool deleteProject)
{
    if (OvUserOperations *operations = projectOperations())
        operations->deleteRecentProject(position, deleteProject);
    else
        OvUserOperations::deleteRecentProject(position, deleteProject);
}

// ---- the operations of the property panels and the library ------------------

void OvUserCallerImpl::setProgramFileBaseSetting(const QString &fileGuid, qint64 flags,
                                                 const st_ProgramFileInfoStru &record, const QVariantMap &extra)
{
    if (!isRegistered(fileGuid))
        return refuse("setProgramFileBaseSetting", QStringLiteral("no program file %1").arg(fileGuid));
    QMap<int, bool> map;
    for (auto entry = extra.cbegin(); entry != extra.cend(); ++entry)
        map.insert(entry.key().toInt(), entry.value().toBool());
    postBuilt(std::make_shared<CmdImpl::ProgramFile::BaseSetting>(fileGuid, flags, record, map));
}

void OvUserCallerImpl::changeRenderRects(const QList<OvRenderEditChangeItem> &entries)
{
    for (const OvRenderEditChangeItem &entry : entries) {
        if (!isRegistered(entry.fileGuid))
            return refuse("changeRenderRects", QStringLiteral("no program file %1").arg(entry.fileGuid));
    }
    postBuilt(std::make_shared<CmdImpl::ProgramFile::ChangeRenderRect>(entries));
}

void OvUserCallerImpl::toggleProgramFileDebug(const QString &fileGuid, const QString &newGuid)
{
    OvProgramFileItem *file = facadeFileItem(fileGuid);
    if (!file || !file->program())
        return refuse("toggleProgramFileDebug", QStringLiteral("no program file %1").arg(fileGuid));
    OvProgramFileItem *overlay = file->program()->getOneFile([file](OvProgramFileItem *candidate) {
        auto *debug = dynamic_cast<OvProgramDebugItem *>(candidate);
        return debug && debug->watchedFile() == file;
    });
    if (!overlay) {
        postBuilt(std::make_shared<CmdImpl::ProgramFile::Debug>(fileGuid, newGuid));
        return;
    }
    // The overlay follows the file: its corners, unturned.
    postBuilt(std::make_shared<CmdImpl::ProgramFile::ChangeRenderRect>(
        QList<OvRenderEditChangeItem>{OvRenderEditChangeItem{overlay->guid(), file->renderRectPosition(), 0.0f}}));
}

void OvUserCallerImpl::reloadOfficeMedia(const QString &mediaGuid)
{
    OvCMD::postToMainThread([mediaGuid] {
        if (auto *office = mediaGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvOfficeMedia>(mediaGuid))
            office->reload();
    });
}

void OvUserCallerImpl::modifyPreplanAttr(const QString &prePlanGuid, const QString &name, const QVariantList &attributes,
                                         int value)
{
    if (!isRegistered(prePlanGuid))
        return refuse("modifyPreplanAttr", QStringLiteral("no pre-plan %1").arg(prePlanGuid));
    post(PreplanModifyAttr, OvContentArgWriter().value(prePlanGuid).value(name).value(attributes).value(value),
         "modifyPreplanAttr");
}

void OvUserCallerImpl::batchProducePreplans(const QStringList &mediaGuids, const QString &fileGuid)
{
    QStringList newGuids;
    for (int index = 0; index < mediaGuids.size(); ++index)
        newGuids << createGuid();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *group = library ? library->activeGroup() : nullptr;
    if (!group)
        return refuse("batchProducePreplans", QStringLiteral("no active group"));
    postBuilt(std::make_shared<CmdImpl::UserCommand::BatchProducedPreplans>(newGuids, mediaGuids, fileGuid,
                                                                             group->safeId()));
    post(PreplanAddRemote, OvContentArgWriter().textScalarList(newGuids), "batchProducePreplans");
}

void OvUserCallerImpl::preeditOutput(bool play)
{
    const OvStageItem *stage = OvStageManager::instance()->stage(PreeditStageGuid);
    QStringList newGuids;
    if (stage)
        for (int index = 0; index < stage->programsInStage().size(); ++index)
            newGuids << createGuid();
    QMap<QString, QString> guidMap;
    OvStageGuidMap::collectPreeditGuidMap(newGuids, guidMap);
    postBuilt(std::make_shared<CmdImpl::UserCommand::PreeditOutput>(newGuids, guidMap, play));
}

void OvUserCallerImpl::replaceFiles(const QStringList &fileGuids, const QString &mediaGuid)
{
    if (!isRegistered(mediaGuid))
        return refuse("replaceFiles", QStringLiteral("no media %1").arg(mediaGuid));
    const bool alt = facadeSetting("RT_AltKeyPress");
    QStringList files = fileGuids;
    QMap<QString, QString> guidMap;
    CmdImpl::UserCommand::ReplaceFileW::collectFileGuidMap(files, guidMap, alt);
    postBuilt(std::make_shared<CmdImpl::UserCommand::ReplaceFileW>(fileGuids, mediaGuid, guidMap, alt,
                                                                   facadeSetting("RT_ShiftKeyPress"),
                                                                   facadeSetting("ReplaceCopyPlayModeEndMode")));
}

void OvUserCallerImpl::copyOutputToPreedit(int)
{
    if (facadeSetting("RT_Locked")) {
        refuse("copyOutputToPreedit", QStringLiteral("editing is locked"));
        OvTipDlg::warning(QApplication::activeWindow(), tr("添加文件"), tr("编辑区已被锁定，请解除锁定后操作!"));
        return;
    }
    if (!OvSwitchDetector::instance()->isIdle())
        return refuse("copyOutputToPreedit", QStringLiteral("a switch is running"));
    // The stations agree on the new GUIDs inside the command.
    post(CopyOutputToPreeditId, OvContentArgWriter().map(QMap<QString, QString>()), "copyOutputToPreedit");
}

std::any OvUserCallerImpl::runProgramFileBaseSetting(const QString &fileGuid, int flags,
                                                     const st_ProgramFileInfoStru &record)
{
    return OvCMD::executeCommand(
               std::make_shared<CmdImpl::ProgramFile::BaseSetting>(fileGuid, qint64(flags), record, QMap<int, bool>()))
        .result;
}

void OvUserCallerImpl::postAddFile(const QString &groupGuid, const QString &path, const QString &mediaGuid)
{
    instance()->postBuilt(std::make_shared<CmdImpl::Media::AddFile>(groupGuid, path, mediaGuid));
}

void OvUserCallerImpl::postAddNetLiveStream(const QString &first, const QString &second, const QString &third)
{
    instance()->postBuilt(std::make_shared<CmdImpl::Media::AddNetLiveStream>(first, second, third));
}

void OvUserCallerImpl::postAddPlaylist(const QString &id, const st_PlayListParam &list)
{
    instance()->postBuilt(std::make_shared<CmdImpl::Media::AddPlaylist>(id, list));
}
