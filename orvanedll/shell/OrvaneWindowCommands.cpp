// Menu commands, keyboard shortcuts and the dialogs they open.
#include "shell/OrvaneWindow.h"

#include "shell/OvLanguageManager.h"
#include "shell/OvLogCategories.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartPageSource.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QStackedWidget>
#include <QTimer>

void OrvaneWindow::showSaveTip()
{
    frame->show();
    saveTipTimer->start(2000);
}

void OrvaneWindow::onMenuExec(int id)
{
    execMenuCommand(id);
}

void OrvaneWindow::applySetting(const QString &key, const QVariant &value)
{
    OvConfiger::instance()->setConfigValue(key, value);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvShellMsg::SettingsChanged, QStringList{key}, false);
}

void OrvaneWindow::toggleSetting(const QString &key)
{
    applySetting(key, !OvConfiger::instance()->getConfigBool(key));
}

void OrvaneWindow::switchRole(int role)
{
    if (OvConfiger::instance()->getConfigInt(QStringLiteral("OrvaneDeviceRole")) != role)
        applySetting(QStringLiteral("OrvaneDeviceRole"), role);
}

bool OrvaneWindow::execMenuCommand(int id)
{
    switch (id) {
    case 267:
        onQuit();
        break;
    case 277: case 278: case 279: case 280: case 281: case 282:
        openRecentProject(id - 277, false);
        break;
    case 1028:
        OvShortCutManager::instance()->activate(QStringLiteral("F6"));
        break;
    case 1029:
        toggleSetting(QStringLiteral("SyncCommandEnable"));
        break;
    case 1030:
        toggleSetting(QStringLiteral("enableBLN"));
        break;
    case 2374:
        toggleSetting(QStringLiteral("FrameSynchro"));
        break;
    case 2375:
        toggleSetting(QStringLiteral("PreplanEnhance"));
        break;
    case 2376:
        toggleSetting(QStringLiteral("OvFS"));
        break;
    case 2334: switchRole(2); break;
    case 2335: switchRole(1); break;
    case 2336: switchRole(4); break;
    case 2337: switchRole(8); break;
    case 2053: {
        const QString sheet = OvLanguageManager::instance()->hotkeySheetPath();
        if (QFileInfo::exists(sheet))
            QDesktopServices::openUrl(QUrl::fromLocalFile(sheet));
        break;
    }
    default:
        // Commands of subsystems that are not part of this process yet.
        qCInfo(orvaneCategory) << "Menu command" << id << "has no handler in this build";
        emit menuCommandUnhandled(id);
        break;
    }
    return true;
}

void OrvaneWindow::registerShortcuts()
{
    OvShortCutManager *shortcuts = OvShortCutManager::instance();
    shortcuts->addShortcut(QStringLiteral("Ctrl+W"), QKeySequence(QStringLiteral("Ctrl+W")),
                           [window = QPointer<OrvaneWindow>(this)] {
                               if (window)
                                   window->onQuit();
                           });
}

void OrvaneWindow::openRecentProject(int index, bool startPageWhenMissing)
{
    const QList<ProjectRecord> recent = OvStartPageSource::shared()->recentProjects();
    const QString path = index >= 0 && index < recent.size() ? recent.at(index).path : QString();
    if (!path.isEmpty() && QFileInfo::exists(path))
        OvStartPageSource::shared()->openProject(path);
    else if (startPageWhenMissing && !isDisplayStation())
        switchPage(StartPage);
}
