#include "project/OvProjectManager.h"

#include "project/OvProject.h"
#include "project/OvCrashRecovery.h"
#include "project/OvProjectOpening.h"
#include "project/OvProjectFile.h"
#include "project/OvProjectStations.h"
#include "project/OvProjectSync.h"
#include "project/OvProjectSyncPack.h"
#include "project/OvProjectUpgrade.h"

#include "dialogs/OvTipDlg.h"
#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvStationWaits.h"
#include "safeobject/OvGuid.h"
#include "singleton/Instance.h"
#include "shell/OvProjectFileCheck.h"

#include <QApplication>
#include <QFileInfo>

namespace {

QWidget *activeWindow()
{
    return QApplication::activeWindow();
}

// The window's status bar.
constexpr int statusTextMessage = 13002;

bool unattended()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("Unattended"));
}

} // namespace

OvProjectManager::OvProjectManager()
{
    installSeams();
}

OvProjectManager::~OvProjectManager()
{
    removeSeams();
    dropProject();
}

OvProjectManager *OvProjectManager::instance()
{
    return Instance<OvProjectManager>::instance();
}

void OvProjectManager::dropProject()
{
    delete m_project;
    m_project = nullptr;
    OvProject::publishState(OvProject::None);
}

void OvProjectManager::makeProject(const QString &guid, const QString &mainPath, const QString &dataFolder, int type)
{
    dropProject();
    m_project = new OvProject(guid, mainPath, dataFolder, type, this);
}

bool OvProjectManager::createProject(const QString &mainPath, const QString &templateName)
{
    const std::shared_ptr<OvProjectOpening> opening = leaveForNewProject(mainPath, templateName);
    return opening && finishOpening(*opening);
}

std::shared_ptr<OvProjectOpening> OvProjectManager::leaveForNewProject(const QString &mainPath,
                                                                       const QString &templateName)
{
    auto opening = std::make_shared<OvProjectOpening>();
    opening->operation = tr("新建工程");
    if (!leaveOpenProject(opening->operation))
        return nullptr;
    opening->mainPath = mainPath;
    opening->guid = createGuid();
    opening->dataFolder = dataFolderOf(opening->guid);
    opening->isNew = true;
    opening->templateName = templateName;
    return opening;
}

bool OvProjectManager::leaveOpenProject(const QString &operation)
{
    if (!saveBeforeLeaving(operation))
        return false;
    if (m_project)
        m_project->close();
    return true;
}

bool OvProjectManager::finishOpening(const OvProjectOpening &opening)
{
    // Another opening may have come between the halves: it is left as a
    // later one would leave it.
    if (isProjectOpen() && !leaveOpenProject(opening.operation))
        return false;
    makeProject(opening.guid, opening.mainPath, opening.dataFolder, opening.type);
    if (opening.isNew) {
        m_project->open(opening.templateName);
        return true;
    }
    OvProjectFile::removeStaleTemporaries(opening.mainPath, opening.dataFolder);
    const bool recovered = opening.recovery.putInPlace(opening.mainPath, opening.dataFolder);
    // A recovered crash copy is another file: it is read afresh.
    const bool opened = m_project->openFromFile(recovered ? nullptr : opening.checked);
    // The backup stays until the recovered file is known to load.
    if (opened && recovered)
        m_project->dropBackupFolder();
    return opened;
}

bool OvProjectManager::saveBeforeLeaving(const QString &operation)
{
    if (saveProject() || m_saveError.isEmpty())
        return true;
    tellSaveFailed(operation, tr("工程未关闭。"));
    return false;
}

void OvProjectManager::tellSaveFailed(const QString &title, const QString &consequence) const
{
    QString text = tr("工程文件保存失败！") + QLatin1Char('\n') + m_saveError;
    if (!consequence.isEmpty())
        text += QLatin1Char('\n') + consequence;
    qWarning().noquote() << title << ":" << text;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(statusTextMessage, text.simplified(), true);
    if (!unattended())
        OvTipDlg::warning(activeWindow(), title, text);
}

void OvProjectManager::waitForIdleStation(const QString &operation)
{
    // A save during a switch would store the half-switched stage; a wait that
    // runs out is shown in the status bar and the save goes on.
    OvStationWaits::waitHere(OvStationWaits::SwitchIdle, {}, idleWaitMs, operation);
}

bool OvProjectManager::openProjectFile(const QString &mainPath)
{
    const std::shared_ptr<OvProjectOpening> opening = leaveForProjectFile(mainPath);
    return opening && finishOpening(*opening);
}

std::shared_ptr<OvProjectOpening> OvProjectManager::leaveForProjectFile(const QString &mainPath)
{
    if (mainPath.isEmpty())
        return nullptr;
    if (!QFileInfo::exists(mainPath)) {
        OvTipDlg::warning(activeWindow(), tr("打开工程"), tr("工程文件已被删除！"));
        return nullptr;
    }
    if (QFileInfo(mainPath).fileName() == OvProjectFile::crashCopyName) {
        OvTipDlg::information(activeWindow(), tr("提示"), tr("备份工程，无法打开！"));
        return nullptr;
    }
    // Every refusal comes before the open project is closed for the file:
    // a damaged document, then its version and layout, then its identity.
    if (!OvProjectFileCheck::confirmUsable(mainPath, activeWindow()))
        return nullptr;
    std::shared_ptr<OvProjectData> checked = OvProjectUpgrade::instance()->checkAndUpgrade(mainPath);
    if (!checked)
        return nullptr;
    const QMap<QString, QString> header = readHeaderAttributes(mainPath);
    const QString guid = header.value(QStringLiteral("guid"));
    const int type = header.value(QStringLiteral("project_type")).toInt();
    const QString folder = type == 0 ? dataFolderOf(guid) : OvProjectFile::folderOf(QFileInfo(mainPath).absoluteFilePath());
    if (folder.isEmpty()) {
        OvTipDlg::warning(activeWindow(), tr("打开工程"), tr("工程文件数据异常，无法加载！"));
        return nullptr;
    }
    auto opening = std::make_shared<OvProjectOpening>();
    opening->operation = tr("打开工程");
    // The crash copy is asked about and checked before the close too.
    opening->recovery = OvCrashRecovery::ask(folder);
    if (!leaveOpenProject(opening->operation))
        return nullptr;
    opening->mainPath = mainPath;
    opening->guid = guid;
    opening->dataFolder = folder;
    opening->type = type;
    opening->checked = std::move(checked);
    return opening;
}

bool OvProjectManager::openProjectPack(const OvDataPack &syncPack, bool keep)
{
    OvDataPack root = syncPack.childAt(OvProjectSyncPack::RootChild);
    const QString guid = root.valueText(QStringLiteral("guid"));
    if (!OvProjectFile::isGuid(guid)) {
        qWarning().noquote() << "A received project without a sound GUID is refused:" << guid.left(64);
        return false;
    }
    OvProjectSyncPack::localiseMonitorAddresses(root, referenceAddress());
    OvProjectSyncPack::resolveSyncedFiles(root, *OvMD5CacheManager::instance());
    const OvDataPack pictures = syncPack.childAt(OvProjectSyncPack::PicturesChild);
    const bool same = keep && m_project && m_project->guid() == guid;
    // The project a peer sends does not replace changes that could not be kept.
    if (!saveBeforeLeaving(tr("接收工程")))
        return false;
    if (!same && m_project)
        m_project->close();
    const QString folder = dataFolderOf(guid);
    if (same) {
        m_project->setMainPath(folder + QLatin1Char('/') + OvProjectFile::mainFileName);
        m_project->openFromPack(root, pictures.isValid() ? OvProjectSyncPack::unpackImages(pictures)
                                                         : m_project->images(), true);
        return true;
    }
    makeProject(guid, folder + QLatin1Char('/') + OvProjectFile::mainFileName, folder, 0);
    m_project->openFromPack(root, OvProjectSyncPack::unpackImages(pictures), false);
    return true;
}

QString OvProjectManager::referenceAddress()
{
    // Outputs a master addressed by its own address are this station's.
    const OvProjectStations *stations = OvProjectStations::shared();
    const int role = stations->localRole();
    if (role & 0x12)
        return stations->adapterAddress();
    if (role & 0xC) {
        const QStringList masters = stations->relatedConnectionNames(0x2);
        return masters.isEmpty() ? QString() : stations->nodeAddress(masters.first());
    }
    return QString();
}

bool OvProjectManager::syncToStations(const QStringList &stations)
{
    return OvProjectSync::syncToStations(*this, stations) == OvProjectSync::Completed;
}

bool OvProjectManager::saveProject()
{
    m_saveError.clear();
    if (!isProjectOpen())
        return false;
    // The pack is gathered once the switch ended, not half way through it.
    waitForIdleStation(tr("保存工程"));
    return isProjectOpen() && savePack(m_project->mainPath(), m_project->toDataPack());
}

bool OvProjectManager::savePack(const QString &mainPath, const OvDataPack &root)
{
    m_saveError.clear();
    if (!isProjectOpen())
        return false;
    waitForIdleStation(tr("保存工程"));
    if (m_project->savedPack().isValid() && root.compare(m_project->savedPack()))
        return false;
    if (!OvProjectUpgrade::instance()->currentStep().check(root)) {
        m_saveError = QStringLiteral("Error Project Data!");
        return false;
    }
    // A packaged project keeps its media paths relative in the file only; the
    // saved pack stays the one built, so the project is unmodified after it.
    OvDataPack written = root;
    if (root.value(QStringLiteral("project_type")).toInt() == 1) {
        written = root.clone();
        relativiseMediaPaths(written, OvProjectFile::folderOf(mainPath));
    }
    const QString oldPath = m_project->mainPath();
    m_project->setMainPath(mainPath);
    if (!m_project->writeMainFile(written, QString(), QString(), &m_saveError)) {
        m_project->setMainPath(oldPath);
        return false;
    }
    m_project->setSavedPack(root);
    m_project->recordRecent();
    return true;
}

bool OvProjectManager::saveProjectAs(const QString &newMainPath)
{
    m_saveError.clear();
    if (!isProjectOpen())
        return false;
    waitForIdleStation(tr("另存为"));
    return isProjectOpen() && m_project->saveAs(newMainPath, &m_saveError);
}

std::pair<bool, QString> OvProjectManager::saveTarget() const
{
    if (!m_project)
        return {false, QString()};
    return saveTargetOf(m_project->mainPath());
}

std::pair<bool, QString> OvProjectManager::saveTargetOf(const QString &mainPath)
{
    if (mainPath.isEmpty())
        return {false, mainPath};
    const int nameStart = OvProjectFile::lastSeparator(mainPath) + 1;
    const int dot = mainPath.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart)
        return {true, mainPath + QLatin1String(".y4")};
    if (mainPath.mid(dot + 1) == QLatin1String("y4"))
        return {false, mainPath};
    return {true, mainPath.left(dot + 1) + QLatin1String("y4")};
}

bool OvProjectManager::closeWithPrompt(bool ask)
{
    if (!m_project)
        return true;
    const int state = m_project->state();
    if (state == OvProject::Loading || state == OvProject::Closing)
        return false;
    if (state == OvProject::None)
        return true;
    const bool display = OvConfiger::instance()->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display");
    bool save = false;
    if (!display && ask && isProjectModified()) {
        const auto answer =
            OvTipDlg::question(activeWindow(), tr("保存工程"), tr("是否保存工程?"),
                               OvFrameDialog::Yes | OvFrameDialog::No | OvFrameDialog::Cancel, OvFrameDialog::Yes);
        if (answer == OvFrameDialog::Cancel)
            return false;
        save = answer == OvFrameDialog::Yes;
    }
    if (save) {
        const auto [rename, target] = saveTarget();
        const bool saved = rename ? saveProjectAs(target) : (saveProject() || m_saveError.isEmpty());
        // A project that could not be written stays open, so nothing is lost.
        if (!saved) {
            tellSaveFailed(tr("保存工程"), tr("工程未关闭。"));
            return false;
        }
    }
    closeProject();
    return true;
}

void OvProjectManager::closeProject()
{
    if (!m_project)
        return;
    m_project->close();
    dropProject();
}

bool OvProjectManager::writeProjectFile(const QString &targetFolder, const OvDataPack &root)
{
    m_saveError.clear();
    if (!isProjectOpen())
        return false;
    waitForIdleStation(tr("工程打包"));
    OvDataPack exported = root.clone();
    exported.setValue(QStringLiteral("project_type"), 1);
    relativiseMediaPaths(exported, targetFolder);
    if (m_project->writeMainFile(exported, targetFolder, QString(), &m_saveError))
        return true;
    tellSaveFailed(tr("工程打包"));
    return false;
}

bool OvProjectManager::writeRecoveryCopy()
{
    return isProjectOpen() && m_project->runBackup();
}

bool OvProjectManager::isProjectOpen() const
{
    return m_project && m_project->state() == OvProject::Open;
}

bool OvProjectManager::isProjectInTransition() const
{
    return m_project && (m_project->state() == OvProject::Loading || m_project->state() == OvProject::Closing);
}

int OvProjectManager::projectState() const
{
    return m_project ? m_project->state() : OvProject::None;
}

bool OvProjectManager::isProjectModified() const
{
    if (!m_project)
        return false;
    OvDataPack root = m_project->toDataPack();
    root.refreshBoundValues(true);
    const OvDataPack saved = m_project->savedPack();
    return !saved.isValid() || !root.compare(saved);
}

QString OvProjectManager::projectGuid() const
{
    return m_project ? m_project->guid() : QStringLiteral("{nullptr_guid}");
}

QString OvProjectManager::projectPath() const
{
    return m_project ? m_project->mainPath() : QString();
}

QString OvProjectManager::projectDataPath() const
{
    return m_project ? m_project->dataFolder() : QString();
}

OvDataPack OvProjectManager::projectPack() const
{
    return m_project ? m_project->toDataPack() : OvDataPack();
}

QPixmap OvProjectManager::projectImage(const QString &key) const
{
    return m_project ? m_project->image(key) : QPixmap();
}

void OvProjectManager::setProjectImage(const QString &key, const QPixmap &picture)
{
    if (m_project)
        m_project->setImage(key, picture);
}

void OvProjectManager::removeProjectImage(const QString &key)
{
    if (isProjectOpen())
        m_project->removeImage(key);
}
