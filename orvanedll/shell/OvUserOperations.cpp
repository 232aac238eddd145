#include "shell/OvUserOperations.h"

#include "shell/OvLogCategories.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvStartPageSource.h"
#include "shell/OvUnavailableNotice.h"

#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "smalldialogs/OvLockPassword.h"
#include "ovconfig/OvConfiger.h"

#include <QMainWindow>

#include <atomic>

namespace {
std::atomic<OvUserOperations *> installedFacade{nullptr};
}

OvUserOperations *OvUserOperations::shared()
{
    static OvUserOperations builtIn;
    OvUserOperations *facade = installedFacade.load();
    return facade ? facade : &builtIn;
}

void OvUserOperations::install(OvUserOperations *facade)
{
    installedFacade.store(facade);
}

bool OvUserOperations::isInstalled()
{
    return installedFacade.load() != nullptr;
}

void OvUserOperations::notAvailable(const char *operation)
{
    qCInfo(orvaneCategory) << operation << "needs the project subsystem, which this build does not have";
}

void OvUserOperations::openProject(const QString &projectFile)
{
    qCInfo(orvaneCategory).noquote() << "Open project:" << projectFile;
    notAvailable("openProject");
    // Every way of opening a project (dialog, start page, recent list, command
    // line) ends here: the operator is told rather than left waiting.
    OvUnavailableNotice::show(OvMainWindowAccess::current(), QObject::tr("打开工程"), OvUnavailableNotice::projectsText());
}

void OvUserOperations::createProject(const QString &mainFile, const QString &templateName)
{
    qCInfo(orvaneCategory).noquote() << "Create project:" << mainFile << "template:" << templateName;
    notAvailable("createProject");
}

void OvUserOperations::openPreplan(const QString &, const QString &, int, int)
{
    notAvailable("openPreplan");
}

void OvUserOperations::removeProgramFile(const QString &)
{
    notAvailable("removeProgramFile");
}

void OvUserOperations::closeProject(bool, bool)
{
    notAvailable("closeProject");
}

void OvUserOperations::saveProject(std::function<void(bool)> done)
{
    notAvailable("saveProject");
    if (done)
        done(false);
}

void OvUserOperations::saveProjectAs(const QString &)
{
    notAvailable("saveProjectAs");
}

void OvUserOperations::requestQuit(bool)
{
    QMainWindow *window = OvMainWindowAccess::current();
    if (!OvConfiger::instance()->getConfigBool(QStringLiteral("Unattended"))
        && OvTipDlg::question(window, QObject::tr("提示"), QObject::tr("确定退出?")) != OvFrameDialog::Yes)
        return;
    // Without a project subsystem there is no project left open to close.
    if (window)
        OvMainWindowAccess::closeAfterQuit();
}

void OvUserOperations::toggleLock(bool lock)
{
    OvConfiger *settings = OvConfiger::instance();
    if (!lock && OvLockPassword::isSet(*settings)) {
        qCWarning(orvaneCategory) << "Unlocking with a password set needs the password prompt of the user-operation facade";
        return;
    }
    settings->setConfigValue(QStringLiteral("RT_Locked"), lock);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvShellMsg::LockSwitched, std::any(), false);
}

void OvUserOperations::setGlobalMute(bool mute)
{
    applySysSetting({{QStringLiteral("Mute"), mute}});
}

void OvUserOperations::setBlackOutput(bool black)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BlackOutput"), black);
}

void OvUserOperations::applySysSetting(const QVariantMap &settings)
{
    if (settings.isEmpty())
        return;
    OvConfiger *store = OvConfiger::instance();
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        store->setConfigValue(it.key(), it.value());
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvShellMsg::SettingsChanged, QStringList(settings.keys()), false);
}

void OvUserOperations::setWorkMode(int, bool)
{
    notAvailable("setWorkMode");
}

void OvUserOperations::sendProjectToPeers(const QStringList &, bool)
{
    notAvailable("sendProjectToPeers");
}

void OvUserOperations::syncProjectToPeers()
{
    notAvailable("syncProjectToPeers");
}

void OvUserOperations::pauseAllStages(bool)
{
    notAvailable("pauseAllStages");
}

void OvUserOperations::backupProject(const QString &)
{
    notAvailable("backupProject");
}

void OvUserOperations::playStageFrom(const QString &, qint64)
{
    notAvailable("playStageFrom");
}

void OvUserOperations::startRealStagesAfterLoad(bool)
{
    notAvailable("startRealStagesAfterLoad");
}

void OvUserOperations::deleteRecentProject(int position, bool deleteProject)
{
    OvStartPageSource::shared()->deleteRecentProject(position, deleteProject);
}
