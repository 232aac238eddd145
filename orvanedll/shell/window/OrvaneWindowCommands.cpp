// Menu commands and keyboard shortcuts of the main window. Every title-bar
// command that no other part of the program handles ends here; ids that are
// not in the table do nothing.
#include "shell/window/OrvaneWindow.h"

#include "shell/OvLanguageManager.h"
#include "dialogs/OvTipDlg.h"
#include "shell/OvLogCategories.h"
#include "shell/OvShellCommands.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvWindowServices.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartPageSource.h"
#include "shell/OvStationRelations.h"
#include "shell/OvTemplateCatalog.h"
#include "shell/OvToolPrograms.h"
#include "shell/OvUnavailableNotice.h"
#include "shell/OvUserOperations.h"
#include "ovconfig/OvConfiger.h"
#include "menus/OvMenuCommandTable.h"
#include "smalldialogs/OvProductInfo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <unordered_map>

namespace {
using Command = std::function<void(OrvaneWindow *)>;

const int roleDialogDelayMs = 100;
const int saveTipMs = 2000;
const int diagnosticCornerWidth = 100;
const int diagnosticCornerHeight = 20;
// Role mask of the master stations whose relations 2310 builds.
const int masterRoleMask = 2;

bool setting(const char *key)
{
    return OvConfiger::instance()->getConfigBool(QString::fromLatin1(key));
}

OvUserOperations *facade()
{
    return OvUserOperations::shared();
}

// The tool programs the menus start from the program's folder.
const std::pair<int, const char *> toolPrograms[] = {
    {1825, "/OvAssistant.exe"},         {2056, "/OvAssistant.exe"},
    {1826, "/tools/VNC/vncviewer.exe"}, {1827, "/tools/AMCap.exe"},
    {1828, "/tools/GPU-Z.exe"},         {1829, "/tools/DXVAChecker/DXVAChecker.exe"},
    {1830, "/tools/NDI.ScanConverter.exe"}};

QString toolRelativePath(int id)
{
    for (const auto &tool : toolPrograms)
        if (tool.first == id)
            return QString::fromLatin1(tool.second);
    return QString();
}

bool isToolInstalled(int id)
{
    const QString path = toolRelativePath(id);
    return !path.isEmpty() && !OvToolPrograms::toolProgramPath(QCoreApplication::applicationDirPath(), path).isEmpty();
}

// The tool's file name as the operator would look for it.
QString toolProgramName(int id)
{
    return QFileInfo(toolRelativePath(id)).completeBaseName();
}

}

void OrvaneWindow::showSaveTip()
{
    // "Saved" is shown once the save wrote; a failure shows its own reason.
    QPointer<OrvaneWindow> self(this);
    facade()->saveProject([self](bool saved) {
        if (!self || !saved)
            return;
        self->frame->show();
        self->saveTipTimer->start(saveTipMs);
    });
}

bool OrvaneWindow::isMenuCommandAvailable(int id)
{
    return missingPartOf(id).isEmpty();
}

QString OrvaneWindow::missingPartOf(int id)
{
    // A subsystem that registered the id carries it out itself.
    if (hasMenuCommand(id))
        return QString();
    const OvShellExtensions &extensions = OvShellExtensions::shared();
    const OvWindowServices &services = OvWindowServices::shared();
    // The part's name as the operator knows it, when it is missing.
    auto needs = [](bool present, const QString &part) {
        return present ? QString() : OvUnavailableNotice::needs(part);
    };
    auto content = [&](const char *contentClass, const QString &part) {
        return needs(extensions.hasContent(QString::fromLatin1(contentClass)), part);
    };
    const bool projects = OvUserOperations::isInstalled();
    const bool network = OvStationRelations::isInstalled();
    switch (id) {
    case 257: case 259:
    case 277: case 278: case 279: case 280: case 281: case 282:
    case 260: case 261: case 262: case 1028:
        return needs(projects, tr("工程管理"));
    case 263:
        return needs(services.projectPack && services.writeProjectFile && extensions.hasContent(QStringLiteral("OvExportProject")),
                     tr("工程打包"));
    case 269:
        return needs(OvTemplateCatalog::isInstalled(), tr("模板管理"));
    // The schedule, the backup and slave connections and the slave update are
    // carried out by their subsystems through the menu command table only.
    case 268:
        return needs(false, tr("计划任务"));
    case 1111: case 1112: case 1113:
        return needs(false, tr("多机联网"));
    // Switches the station network reads; without it they change nothing.
    case 1029: case 1030: case 2374: case 2375: case 2376: case 2310:
        return needs(network, tr("多机联网"));
    case 1825: case 1826: case 1827: case 1828: case 1829: case 1830: case 2056:
        return needs(isToolInstalled(id), tr("工具程序 %1").arg(toolProgramName(id)));
    case 1857:
        return content("OvPerformanceTool", tr("性能面板"));
    case 1858:
        return content("OvAutomaticTestingDlg", tr("自动化测试"));
    case 1859:
        return content("OvComProtocolTestDlg", tr("中控协议测试"));
    case 1860:
        return needs(bool(services.widgetInspector), QStringLiteral("QSPY"));
    case 1862:
        return content("OvPlayerExTestDlg", tr("播放器测试"));
    case 2053:
        return needs(QFileInfo(OvLanguageManager::instance()->hotkeySheetPath()).isFile(), tr("快捷键速查表"));
    case 2055:
        return needs(QFileInfo(tutorialVideoPath()).isFile(), tr("教程视频"));
    // The output manager registers the send dialogs; reached here only
    // without it.
    case 2089: case 2096:
        return needs(false, tr("输出发送设置"));
    // The COM device manager registers its page when the devices start.
    case 2092:
        return needs(false, tr("COM口"));
    // The central-control page registers its command when the application
    // is ready.
    case 2093:
        return needs(false, tr("中控配置"));
    case 2081:
        return needs(bool(services.showSystemSettings), tr("系统设置"));
    case 2083: case 2084:
        return needs(bool(services.switchDisplayMode), tr("显示模式切换"));
    case 2085:
        return content("OvLinkageDeviceWidget", tr("设备联动"));
    // The mapping editors of external control register these; reached here
    // only without them.
    case 2088:
        return needs(false, tr("MIDI映射"));
    case 2091:
        return needs(false, tr("DMX映射"));
    case 2095:
        return needs(false, tr("OSC映射"));
    // A role switch opens the role's settings next: without them the switch
    // is not made.
    case 2306: case 2335:
        return content("OvControlSetDlg", tr("控制端设置"));
    case 2307: case 2334:
        return content("OvHostSetDlg", tr("主端设置"));
    case 2308: case 2337:
        return content("OvSlaveSetDlg", tr("从端设置"));
    case 2309:
        return needs(extensions.hasContent(QStringLiteral("OvDeviceSelectionWidget")) && network, tr("从端管理"));
    case 2384:
        return content("OvNetwrokStatusPanel", tr("多联机状态面板"));
    default:
        return QString();
    }
}

bool OrvaneWindow::onMenuExec(int id)
{
    return execMenuCommand(id);
}

void OrvaneWindow::applySetting(const QString &key, const QVariant &value)
{
    OvConfiger::instance()->setConfigValue(key, value);
}

void OrvaneWindow::toggleSetting(const QString &key)
{
    facade()->applySysSetting({{key, !OvConfiger::instance()->getConfigBool(key)}});
}

void OrvaneWindow::switchRole(int role)
{
    const QString key = QStringLiteral("OrvaneDeviceRole");
    QVariantMap settings;
    if (OvConfiger::instance()->getConfigInt(key) != role)
        settings.insert(key, role);
    OvShellCommands::runSysSetting(settings);
}

void OrvaneWindow::runAfterRoleSwitch(void (OrvaneWindow::*dialog)())
{
    // The settings dialog follows once the role change has been announced.
    QTimer::singleShot(roleDialogDelayMs, this, dialog);
}

void OrvaneWindow::toggleMouseHiddenOnOutScreen()
{
    OvShellCommands::runMouseHidden(!setting("MouseHiddenOnOutScreen"));
}

bool OrvaneWindow::execMenuCommand(int id)
{
    static const std::unordered_map<int, Command> commands = [] {
        std::unordered_map<int, Command> table = {
            {257, [](OrvaneWindow *w) { w->openProjectDialog(); }},
            {259, [](OrvaneWindow *w) { w->newProject(); }},
            {260, [](OrvaneWindow *) { facade()->closeProject(!setting("Unattended"), true); }},
            {261, [](OrvaneWindow *w) { w->showSaveTip(); }},
            {262, [](OrvaneWindow *w) { w->saveProjectAsDialog(); }},
            {263, [](OrvaneWindow *w) { w->packProject(); }},
            {267, [](OrvaneWindow *w) { w->onQuit(); }},
            {269, [](OrvaneWindow *w) { w->saveAsTemplate(); }},
            {522, [](OrvaneWindow *w) { w->toggleMouseHiddenOnOutScreen(); }},
            {1028, [](OrvaneWindow *) { OvShortCutManager::instance()->activate(QStringLiteral("F6")); }},
            {1029, [](OrvaneWindow *w) {
                 // Turning sync on must take effect here before the setting
                 // command itself is forwarded.
                 const QString key = QStringLiteral("SyncCommandEnable");
                 const bool on = OvConfiger::instance()->getConfigBool(key);
                 if (!on)
                     w->applySetting(key, true);
                 facade()->applySysSetting({{key, !on}});
             }},
            {1030, [](OrvaneWindow *w) { w->toggleSetting(QStringLiteral("enableBLN")); }},
            {1857, [](OrvaneWindow *w) { w->showPerformanceTool(); }},
            {1858, [](OrvaneWindow *w) { w->showAutomaticTesting(); }},
            {1859, [](OrvaneWindow *w) { w->showProtocolTest(); }},
            {1860, [](OrvaneWindow *w) { w->showWidgetInspector(); }},
            {1861, [](OrvaneWindow *w) { w->showLogPanel(); }},
            {1862, [](OrvaneWindow *w) { w->showPlayerTest(); }},
            {2054, [](OrvaneWindow *w) { w->showLogPanel(); }},
            {2049, [](OrvaneWindow *w) { w->openUserManual(); }},
            {2050, [](OrvaneWindow *w) { w->showHelpDialog(2050); }},
            {2051, [](OrvaneWindow *w) { w->showHelpDialog(2051); }},
            {2052, [](OrvaneWindow *w) { w->showHelpDialog(2052); }},
            {2053, [](OrvaneWindow *w) { w->openHotkeySheet(); }},
            {2055, [](OrvaneWindow *w) { w->showTutorialVideo(); }},
            {2081, [](OrvaneWindow *w) { w->showSystemSettingsPage(); }},
            {2085, [](OrvaneWindow *w) { w->showLinkageDevices(); }},
            {2306, [](OrvaneWindow *w) { w->showControlEndSettings(); }},
            {2307, [](OrvaneWindow *w) { w->showMasterSettings(); }},
            {2308, [](OrvaneWindow *w) { w->showSlaveSettings(); }},
            {2309, [](OrvaneWindow *w) { w->showSlaveManagement(); }},
            {2310, [](OrvaneWindow *) {
                 OvStationRelations *relations = OvStationRelations::shared();
                 relations->autoBuildRelations(masterRoleMask, !relations->isAutoBuild(masterRoleMask));
             }},
            {2334, [](OrvaneWindow *w) {
                 w->switchRole(2);
                 w->runAfterRoleSwitch(&OrvaneWindow::showMasterSettings);
             }},
            {2335, [](OrvaneWindow *w) {
                 w->switchRole(1);
                 w->runAfterRoleSwitch(&OrvaneWindow::showControlEndSettings);
             }},
            {2336, [](OrvaneWindow *w) { w->switchRole(4); }},
            {2337, [](OrvaneWindow *w) {
                 w->switchRole(8);
                 w->runAfterRoleSwitch(&OrvaneWindow::showSlaveSettings);
             }},
            {2374, [](OrvaneWindow *w) { w->toggleSetting(QStringLiteral("FrameSynchro")); }},
            {2375, [](OrvaneWindow *w) { w->toggleSetting(QStringLiteral("PreplanEnhance")); }},
            {2376, [](OrvaneWindow *w) { w->toggleSetting(QStringLiteral("OvFS")); }},
            {2384, [](OrvaneWindow *w) { w->showStatusPanel(); }},
        };
        for (int recent = 277; recent <= 282; ++recent)
            table[recent] = [recent](OrvaneWindow *) {
                const QList<ProjectRecord> list = OvStartPageSource::shared()->recentProjects();
                const int index = recent - 277;
                if (index < list.size() && !list.at(index).path.isEmpty())
                    facade()->openProject(list.at(index).path);
            };
        for (const auto &tool : toolPrograms) {
            const QString path = QString::fromLatin1(tool.second);
            table[tool.first] = [path](OrvaneWindow *) {
                OvToolPrograms::startToolProgram(QCoreApplication::applicationDirPath(), path);
            };
        }
        for (const auto &mode : {std::make_pair(2083, "/clone"), std::make_pair(2084, "/extend")}) {
            const QString argument = QString::fromLatin1(mode.second);
            table[mode.first] = [argument, id = mode.first](OrvaneWindow *w) {
                const auto &switcher = OvWindowServices::shared().switchDisplayMode;
                if (!switcher)
                    emit w->menuCommandUnhandled(id);
                else if (!switcher(argument))
                    // The desktop kept its layout: the operator sees why
                    // nothing changed.
                    w->showStatusMessage(id == 2083 ? tr("桌面未能切换到复制模式，显示布局未改变。")
                                                    : tr("桌面未能切换到扩展模式，显示布局未改变。"));
            };
        }
        return table;
    }();
    // Whatever way the id came (a menu, the bus, a tool button): a command
    // whose part is missing changes nothing and says why.
    const QString missing = missingPartOf(id);
    if (!missing.isEmpty()) {
        qCInfo(orvaneCategory).noquote() << "Menu command" << id << "refused:" << missing;
        showStatusMessage(missing);
        return true;
    }
    const auto it = commands.find(id);
    if (it != commands.end())
        it->second(this);
    else
        qCDebug(orvaneCategory) << "Menu command" << id << "is not one of the window's";
    return true;
}

bool OrvaneWindow::isInDiagnosticCorner(const QPoint &pos, const QSize &size)
{
    return pos.x() >= 0 && pos.x() < diagnosticCornerWidth && pos.y() >= size.height() - diagnosticCornerHeight
        && pos.y() < size.height();
}

bool OrvaneWindow::pointerInDiagnosticCorner() const
{
    return isInDiagnosticCorner(mapFromGlobal(QCursor::pos()), size());
}

void OrvaneWindow::registerShortcuts()
{
    struct Shortcut
    {
        const char *name;
        void (*action)(OrvaneWindow *);
        // The menu command whose part the shortcut needs; 0 for none.
        int commandId;
    };
    const Shortcut table[] = {
        {"Ctrl+Shift+Alt+T", [](OrvaneWindow *w) { if (w->pointerInDiagnosticCorner()) w->showPerformanceTool(); }, 0},
        {"Ctrl+Shift+Alt+L", [](OrvaneWindow *w) { if (w->pointerInDiagnosticCorner()) w->showLogPanel(); }, 0},
        {"Ctrl+Alt+M", [](OrvaneWindow *w) { w->toggleMouseHiddenOnOutScreen(); }, 0},
        {"Ctrl+N", [](OrvaneWindow *w) { w->newProject(); }, 259},
        {"Ctrl+O", [](OrvaneWindow *w) { w->openProjectDialog(); }, 257},
        {"Ctrl+S", [](OrvaneWindow *w) { w->showSaveTip(); }, 261},
        {"Ctrl+W", [](OrvaneWindow *w) { w->onQuit(); }, 0},
        {"Alt+9", [](OrvaneWindow *w) {
             const bool top = !setting("OutputTop");
             w->applySetting(QStringLiteral("OutputTop"), top);
             facade()->applySysSetting({{QStringLiteral("OutputTop"), top}});
         }, 0},
        {"Ctrl+K", [](OrvaneWindow *w) { w->showSystemSettingsPage(); }, 2081},
        {"Ctrl+L", [](OrvaneWindow *) { facade()->toggleLock(!setting("RT_Locked")); }, 0},
        // Black output and mute act on the outputs of an open project.
        {"Ctrl+B", [](OrvaneWindow *) { facade()->setBlackOutput(!setting("RT_BlackOutput")); }, 260},
        // The name is spelt so; the key is Alt+V.
        {"Atl+V", [](OrvaneWindow *) { facade()->setGlobalMute(!setting("Mute")); }, 260},
        {"F6", [](OrvaneWindow *) { facade()->syncProjectToPeers(); }, 1028},
        {"Alt+B", [](OrvaneWindow *w) { w->showTutorialVideo(); }, 2055},
        {"Alt+Up", [](OrvaneWindow *w) { w->openAdjacentPreplan(-1); }, -1},
        {"Alt+Down", [](OrvaneWindow *w) { w->openAdjacentPreplan(1); }, -1},
    };
    const QPointer<OrvaneWindow> self(this);
    OvShortCutManager *shortcuts = OvShortCutManager::instance();
    QHash<QString, int> neededCommand;
    for (const Shortcut &entry : table) {
        const QString name = QString::fromLatin1(entry.name);
        const QString key = name == QLatin1String("Atl+V") ? QStringLiteral("Alt+V") : name;
        auto action = entry.action;
        shortcuts->addShortcut(name, QKeySequence(key), [self, action] {
            if (self)
                action(self);
        }, true);
        if (entry.commandId)
            neededCommand.insert(name, entry.commandId);
    }
    // The stages register Space (play or pause): it acts in an open project.
    neededCommand.insert(QStringLiteral("Space"), 257);
    shortcuts->setAvailability([neededCommand](const QString &name) {
        const int id = neededCommand.value(name);
        if (id > 0)
            return missingPartOf(id);
        if (id < 0 && !OvWindowServices::shared().openAdjacentPreplan)
            return OvUnavailableNotice::needs(tr("预案"));
        return QString();
    });
    connect(shortcuts, &OvShortCutManager::refused, this,
            [this](const QString &name, const QString &reason) { showStatusMessage(name + QStringLiteral(": ") + reason); });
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

void OrvaneWindow::openOnDesktop(const QUrl &url, const QString &title)
{
    if (QDesktopServices::openUrl(url))
        return;
    qCWarning(orvaneCategory).noquote() << "The desktop could not open" << url.toDisplayString();
    OvTipDlg::warning(this, title, tr("无法打开 %1：系统中没有能打开它的程序。").arg(url.toDisplayString()));
}

void OrvaneWindow::openUserManual()
{
    const QString manual = OvLanguageManager::instance()->manualPath();
    const QUrl url = QFileInfo(manual).isFile() ? QUrl::fromLocalFile(manual) : QUrl(OvProductInfo::current().webAddress);
    openOnDesktop(url, tr("用户手册"));
}

void OrvaneWindow::openHotkeySheet()
{
    const QString sheet = OvLanguageManager::instance()->hotkeySheetPath();
    if (QFileInfo(sheet).isFile())
        openOnDesktop(QUrl::fromLocalFile(sheet), tr("快捷键速查"));
}

void OrvaneWindow::showSystemSettingsPage()
{
    const auto &show = OvWindowServices::shared().showSystemSettings;
    if (show)
        show(0);
    else
        emit menuCommandUnhandled(2081);
}

void OrvaneWindow::openAdjacentPreplan(int step)
{
    const auto &open = OvWindowServices::shared().openAdjacentPreplan;
    if (open)
        open(step);
}
