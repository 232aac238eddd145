// The library's by-name entry for host programs that drive the central-
// control configuration page and the linkage-device page as the operator
// does, with the display's pointer and keys (xdotool):
//   scene=<udp port>:<signed-in marker>:<folder>:<exchange file>
//                   the settings menu's "中控配置"; pictures of the common
//                   and the splicer panel; a module, a group, its button and a
//                   UDP command to 127.0.0.1:<port> added in the live panel
//                   and tested; "保存" once the marker file exists; export
//                   to the exchange file and import of it; an edit closed
//                   with "关闭"; pictures into the folder. "menu=<0|1>
//                   test=<result line> saved=<modules stored>
//                   tree=<the new module as stored> tab=<reached>/<focusable>
//                   [ missed=] export=<0|1> import-same=<0|1> close-kept=<0|1>"
//   linkage=<port name>:<folder>
//                   the settings menu's "设备联动": its picture, "切换" in
//                   network mode, then COM mode with the port chosen in its
//                   list and "切换" again, then "未知" chosen. "menu=<0|1>
//                   net=<status> splicer=<port of the splicer> com=<status>
//                   unknown-clears=<0|1> tab=..."
//   shots=<folder>:<name>
//                   both pages opened by their menu commands and pictured
//                   (<name>-common.png, <name>-splicer.png, <name>-linkage.png);
//                   "shots=<n> tab=<page>,<splicer>,<linkage>"
// Each page runs in its modal dialog; the steps run one per tick inside it.
#include "control/centralcontrol/OvCCtrlCommonCfgPanel.h"
#include "control/centralcontrol/OvCCtrlCommonCfgPanelForm.h"
#include "control/centralcontrol/OvCCtrlSplicerCfgPanel.h"
#include "control/centralcontrol/OvCCtrlSplicerCfgPanelForm.h"
#include "control/centralcontrol/OvCentralControlManager.h"
#include "control/centralcontrol/OvCentralCtrlWidget.h"
#include "control/centralcontrol/OvCentralCtrlWidgetForm.h"
#include "control/devices/OvComDevManager.h"
#include "control/devices/OvControlDev.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandTabChain.h"
#include "shell/OvHostCommandWait.h"
#include "ui/medialibrary/OvHostSceneSteps.h"

#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuCommandTable.h"
#include "ovconfig/OvConfiger.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

using namespace CentralControl;
using OvHostSceneSteps::Steps;
using OvHostSceneSteps::clickAt;
using OvHostSceneSteps::clickOn;
using OvHostSceneSteps::xdo;

namespace {

// A visible widget of that class (and name) in a shown window; while a
// popup (a combo box's list) is open its window may not count as exposed,
// so only the first wait for a page asks for that.
template <typename T>
T *shown(const char *name = nullptr, bool exposed = false)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        T *found = qobject_cast<T *>(top);
        if (found && name && top->objectName() != QLatin1String(name))
            found = nullptr;
        if (!found)
            found = name ? top->findChild<T *>(QLatin1String(name)) : top->findChild<T *>();
        if (!found || !found->isVisible() || !found->window()->windowHandle())
            continue;
        if (!exposed || found->window()->windowHandle()->isExposed())
            return found;
    }
    return nullptr;
}

void typeText(const QString &text)
{
    xdo({"type", "--delay", "20", text});
}

void replaceText(QWidget *field, const QString &text)
{
    clickOn(field);
    xdo({"key", "ctrl+a"});
    typeText(text);
}

// Opens a settings menu entry with two clicks: the caption's "设置", then
// the entry.
void addMenuSteps(Steps &steps, int id, bool *reached)
{
    steps.add([] {
        QPushButton *button = shown<QPushButton>("btnSettingMenu");
        if (!button)
            return false;
        clickOn(button);
        return true;
    });
    steps.add([id, reached] {
        auto *menu = shown<OvDynamicMenu>();
        QAction *action = menu ? menu->actionOf(id) : nullptr;
        if (!action || !action->isVisible())
            return false;
        *reached = action->isEnabled();
        clickAt(menu->mapToGlobal(menu->actionGeometry(action).center()));
        return true;
    });
}

void addWaitStep(Steps &steps, const std::function<bool()> &ready, int ticks = 120)
{
    auto left = std::make_shared<int>(ticks);
    steps.add([ready, left] { return ready() || --*left <= 0; });
}

void addClickStep(Steps &steps, const std::function<QWidget *()> &target)
{
    steps.add([target] {
        QWidget *widget = target();
        if (!widget)
            return false;
        clickOn(widget);
        return true;
    });
}

// Steps run one per tick until done or the time is up.
bool runSteps(Steps &steps, int timeoutMs)
{
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&steps] { steps.tick(); });
    ticks.start(250);
    const bool done = waitForHostState([&steps] { return steps.done(); }, timeoutMs);
    turnHostEventsFor(500);
    return done;
}

OvCentralCtrlWidget *page() { return shown<OvCentralCtrlWidget>(); }

// The dialog's "保存" (btn_save), "保存并关闭" or "关闭" (btn_close), by
// name whatever the language.
QWidget *pageButton(const char *name)
{
    OvCentralCtrlWidget *open = page();
    return open ? open->window()->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
}

OvCCtrlCommonCfgPanel *currentCommonPanel()
{
    OvCentralCtrlWidget *open = page();
    return open ? qobject_cast<OvCCtrlCommonCfgPanel *>(open->form().stackedWidget->currentWidget()) : nullptr;
}

int rowOfType(OvCentralCtrlWidget *open, int type)
{
    for (int row = 0; row < open->modules().size(); ++row)
        if (open->modules().at(row)->moduleType() == type)
            return row;
    return -1;
}

void addRowClickStep(Steps &steps, const std::function<int(OvCentralCtrlWidget *)> &rowOf)
{
    steps.add([rowOf] {
        OvCentralCtrlWidget *open = page();
        const int row = open ? rowOf(open) : -1;
        if (row < 0)
            return false;
        QListWidget *list = open->form().listWidget;
        clickAt(list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center()));
        return true;
    });
}

// Types a path into the file chooser that a click opened, and takes it.
void addFileChooserSteps(Steps &steps, const char *opener, const QString &path)
{
    addClickStep(steps, [opener] {
        OvCentralCtrlWidget *open = page();
        return open ? open->findChild<QWidget *>(QLatin1String(opener)) : nullptr;
    });
    steps.add([path] {
        auto *chooser = shown<QFileDialog>();
        if (!chooser)
            return false;
        auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (name)
            replaceText(name, path);
        xdo({"key", "Return"});
        return true;
    });
    addWaitStep(steps, [] { return !shown<QFileDialog>(); });
}

// A stored module's groups, buttons and commands: "组1,组2/按钮1/命令1".
QString treeOf(const QJsonObject &module)
{
    QStringList groups, parts;
    for (const QJsonValue &group : module.value(QStringLiteral("commandGroups")).toArray()) {
        groups << group.toObject().value(QStringLiteral("groupName")).toString();
        for (const QJsonValue &button : group.toObject().value(QStringLiteral("commandPackages")).toArray()) {
            QStringList commands;
            for (const QJsonValue &command : button.toObject().value(QStringLiteral("commands")).toArray())
                commands << command.toObject().value(QStringLiteral("name")).toString() + QLatin1Char('@')
                                + command.toObject().value(QStringLiteral("address")).toString() + QLatin1Char(':')
                                + QString::number(command.toObject().value(QStringLiteral("port")).toInt());
            parts << groups.last() + QLatin1Char('/') + button.toObject().value(QStringLiteral("packageName")).toString()
                         + QLatin1Char('/') + commands.join(QLatin1Char('+'));
        }
    }
    return groups.join(QLatin1Char(',')) + QLatin1Char(';') + parts.join(QLatin1Char(';'));
}

QString storedModules()
{
    return QString::fromUtf8(OvConfiger::instance()->getConfigByteArray(OvCentralControlManager::dataKey));
}

QString scene(const QString &argument)
{
    const quint16 port = argument.section(QLatin1Char(':'), 0, 0).toUShort();
    const QString marker = argument.section(QLatin1Char(':'), 1, 1);
    const QString folder = argument.section(QLatin1Char(':'), 2, 2);
    const QString exchange = argument.section(QLatin1Char(':'), 3);
    bool menu = false;
    QString test, tab, stored, exported, savedTree;
    bool importSame = false;
    int saved = -1;
    Steps steps;
    addMenuSteps(steps, 2093, &menu);
    addWaitStep(steps, [] { return shown<OvCentralCtrlWidget>(nullptr, true) != nullptr; });
    OvHostSceneSteps::addPauseStep(steps, 4);
    steps.addAction([folder, &tab] {
        OvHostSceneSteps::shoot(page()->window(), folder + QStringLiteral("/scene-common.png"));
        tab = hostTabChain(page()->window());
    });
    addRowClickStep(steps, [](OvCentralCtrlWidget *open) { return rowOfType(open, OvAbstractCentralCtrlModule::SplicerModule); });
    OvHostSceneSteps::addPauseStep(steps, 2);
    steps.addAction([folder] { OvHostSceneSteps::shoot(page()->window(), folder + QStringLiteral("/scene-splicer.png")); });
    addClickStep(steps, [] { return page() ? page()->form().btnAddModule : nullptr; });
    addWaitStep(steps, [] {
        OvCentralCtrlWidget *open = page();
        return open && currentCommonPanel() && open->form().listWidget->currentRow() == open->modules().size() - 1;
    });
    // A group beside the new module's "组1", then a button under it, each
    // named at once.
    addClickStep(steps, [] { return currentCommonPanel() ? currentCommonPanel()->form().btn_AddGroup : nullptr; });
    steps.addAction([] { xdo({"key", "Return"}); });
    addClickStep(steps, [] {
        OvCCtrlCommonCfgPanel *panel = currentCommonPanel();
        return panel && panel->treeModel()->rowCount() == 2 ? panel->form().btn_AddCmdPack : nullptr;
    });
    steps.addAction([] { xdo({"key", "Return"}); });
    addClickStep(steps, [] {
        OvCCtrlCommonCfgPanel *panel = currentCommonPanel();
        return panel && panel->form().groupBox_detail->isEnabled() ? panel->form().btn_AddCommand : nullptr;
    });
    steps.addAction([] {
        replaceText(currentCommonPanel()->form().lineEdit_ip, QStringLiteral("127.0.0.1"));
        xdo({"key", "Tab"});
    });
    steps.addAction([port] {
        replaceText(currentCommonPanel()->form().lineEdit_port, QString::number(port));
        xdo({"key", "Return"});
    });
    steps.addAction([] {
        clickOn(currentCommonPanel()->form().textEdit_cmd);
        typeText(QStringLiteral("a1 b2 0c"));
    });
    addClickStep(steps, [] { return currentCommonPanel() ? currentCommonPanel()->form().btn_cmdTest : nullptr; });
    addWaitStep(steps, [&test] {
        test = currentCommonPanel() ? currentCommonPanel()->form().label_testResult->text() : QString();
        return !test.isEmpty();
    });
    addWaitStep(steps, [marker] { return QFileInfo::exists(marker); }, 240);
    addClickStep(steps, [] { return pageButton("btn_save"); });
    addWaitStep(steps, [&saved, &savedTree] {
        const QJsonDocument document = QJsonDocument::fromJson(storedModules().toUtf8());
        const QJsonArray list = document.object().value(QStringLiteral("ModuleList")).toArray();
        saved = list.size();
        savedTree = treeOf(list.last().toObject());
        return page() && saved == page()->modules().size();
    });
    addFileChooserSteps(steps, "btnExport", exchange);
    addWaitStep(steps, [exchange, &exported] {
        if (!page())
            return false;
        exported = QJsonDocument(OvCentralControlManager::moduleListToJson(page()->modules())).toJson();
        return QFileInfo::exists(exchange);
    });
    addFileChooserSteps(steps, "btnImport", exchange);
    addWaitStep(steps, [&exported, &importSame] {
        if (!page())
            return false;
        importSame = QJsonDocument(OvCentralControlManager::moduleListToJson(page()->modules())).toJson() == exported;
        return importSame;
    }, 20);
    steps.addAction([&stored] { stored = storedModules(); });
    addClickStep(steps, [] { return page() ? page()->form().btnAddModule : nullptr; });
    OvHostSceneSteps::addPauseStep(steps, 2);
    addClickStep(steps, [] { return pageButton("btn_close"); });
    addWaitStep(steps, [] { return !page(); });
    QElapsedTimer clock;
    clock.start();
    const bool done = runSteps(steps, 180000);
    return QStringLiteral("menu=%1 test=%2 saved=%3 tree=%10 tab=%4 export=%5 import-same=%6 close-kept=%7 ms=%9%8")
        .arg(menu)
        .arg(test.isEmpty() ? QStringLiteral("none") : test)
        .arg(saved)
        .arg(tab)
        .arg(QFileInfo::exists(exchange))
        .arg(importSame)
        .arg(!stored.isEmpty() && storedModules() == stored)
        .arg(done ? QString() : QStringLiteral(" unfinished=%1").arg(steps.next))
        .arg(clock.elapsed())
        .arg(savedTree);
}

QWidget *linkagePage() { return shown<QWidget>("OvLinkageDeviceWidget"); }

template <typename T>
T *onLinkage(const char *name)
{
    QWidget *open = linkagePage();
    return open ? open->findChild<T *>(QLatin1String(name)) : nullptr;
}

// Opens the linkage page's COM list with a click and clicks the entry at
// the row `rowOf` gives.
void addComEntrySteps(Steps &steps, const std::function<int(QComboBox *)> &rowOf)
{
    addClickStep(steps, [] {
        QComboBox *ports = onLinkage<QComboBox>("comboBoxCom");
        return ports && ports->isVisible() && !ports->view()->isVisible() ? ports : nullptr;
    });
    steps.add([rowOf] {
        QComboBox *ports = onLinkage<QComboBox>("comboBoxCom");
        if (!ports || !ports->view()->isVisible())
            return false;
        const QModelIndex entry = ports->model()->index(rowOf(ports), 0);
        if (!entry.isValid())
            return false;
        clickAt(ports->view()->viewport()->mapToGlobal(ports->view()->visualRect(entry).center()));
        return true;
    });
    addWaitStep(steps, [] {
        QComboBox *ports = onLinkage<QComboBox>("comboBoxCom");
        return ports && !ports->view()->isVisible();
    });
}

QString linkage(const QString &argument)
{
    const QString portName = argument.section(QLatin1Char(':'), 0, 0);
    const QString folder = argument.section(QLatin1Char(':'), 1);
    bool menu = false;
    QString net, com, tab, splicer;
    bool unknownClears = false;
    Steps steps;
    addMenuSteps(steps, 2085, &menu);
    addWaitStep(steps, [] { return shown<QWidget>("OvLinkageDeviceWidget", true) != nullptr; });
    OvHostSceneSteps::addPauseStep(steps, 3);
    steps.addAction([folder, &tab] {
        OvHostSceneSteps::shoot(linkagePage()->window(), folder + QStringLiteral("/scene-linkage.png"));
        tab = hostTabChain(linkagePage()->window());
    });
    addClickStep(steps, [] { return onLinkage<QPushButton>("btnConfire"); });
    addWaitStep(steps, [&net] {
        net = onLinkage<QLabel>("label_status") ? onLinkage<QLabel>("label_status")->text() : QString();
        return !net.isEmpty();
    });
    addClickStep(steps, [] { return onLinkage<QAbstractButton>("checkCom"); });
    addComEntrySteps(steps, [portName](QComboBox *ports) { return ports->findText(portName); });
    addWaitStep(steps, [&splicer] {
        OvControlDev *device = OvComDevManager::instance()->deviceByType(COM::Splicer);
        splicer = device ? device->comName() : QStringLiteral("none");
        return device != nullptr;
    });
    addClickStep(steps, [] { return onLinkage<QPushButton>("btnConfire"); });
    addWaitStep(steps, [&com, &net] {
        QLabel *status = onLinkage<QLabel>("label_status");
        com = status ? status->text() : QString();
        return com != net && !com.isEmpty();
    });
    // The splicer's answer to the recall comes meanwhile; then "未知"
    // takes the splicer role away again.
    OvHostSceneSteps::addPauseStep(steps, 8);
    addComEntrySteps(steps, [](QComboBox *) { return 0; });
    addWaitStep(steps, [&unknownClears] {
        unknownClears = !OvComDevManager::instance()->deviceByType(COM::Splicer);
        return unknownClears;
    }, 40);
    steps.addAction([] { xdo({"key", "Escape"}); });
    addWaitStep(steps, [] { return !linkagePage(); }, 20);
    // A page the key did not close goes as its frame's close button would.
    steps.addAction([] {
        if (QWidget *open = linkagePage())
            QTimer::singleShot(0, open->window(), [open] { open->window()->close(); });
    });
    QElapsedTimer clock;
    clock.start();
    const bool done = runSteps(steps, 120000);
    return QStringLiteral("menu=%1 net=%2 splicer=%3 com=%4 unknown-clears=%8 tab=%5 ms=%7%6")
        .arg(menu)
        .arg(net.isEmpty() ? QStringLiteral("none") : net)
        .arg(splicer)
        .arg(com.isEmpty() ? QStringLiteral("none") : com)
        .arg(tab)
        .arg(done ? QString() : QStringLiteral(" unfinished=%1").arg(steps.next))
        .arg(clock.elapsed())
        .arg(unknownClears);
}

// Opens a page by its menu command and runs the steps inside its dialog.
void runMenuPage(int id, const std::function<void(Steps &)> &build)
{
    Steps steps;
    build(steps);
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&steps] { steps.tick(); });
    ticks.start(250);
    QTimer::singleShot(0, [id] { runMenuCommand(id); });
    waitForHostState([&steps] { return steps.done(); }, 60000);
    turnHostEventsFor(500);
}

QString shots(const QString &argument)
{
    const QString base = argument.section(QLatin1Char(':'), 0, 0) + QLatin1Char('/') + argument.section(QLatin1Char(':'), 1);
    int taken = 0;
    QStringList tabs;
    const auto shoot = [&taken](QWidget *window, const QString &file) {
        OvHostSceneSteps::shoot(window, file);
        taken += QFileInfo::exists(file) ? 1 : 0;
    };
    runMenuPage(2093, [&](Steps &steps) {
        addWaitStep(steps, [] { return page() != nullptr; });
        OvHostSceneSteps::addPauseStep(steps, 3);
        steps.addAction([&] {
            shoot(page()->window(), base + QStringLiteral("-common.png"));
            tabs << hostTabChain(page()->window());
        });
        addRowClickStep(steps, [](OvCentralCtrlWidget *open) { return rowOfType(open, OvAbstractCentralCtrlModule::SplicerModule); });
        // Both folding boxes open, as the operator opens them to work.
        steps.addAction([] {
            auto *panel = qobject_cast<OvCCtrlSplicerCfgPanel *>(page()->form().stackedWidget->currentWidget());
            if (!panel)
                return;
            for (QGroupBox *box : {panel->form().groupBox_2, panel->form().groupBox}) {
                box->setChecked(true);
                emit box->clicked(true);
            }
        });
        OvHostSceneSteps::addPauseStep(steps, 2);
        steps.addAction([&] {
            shoot(page()->window(), base + QStringLiteral("-splicer.png"));
            tabs << hostTabChain(page()->window());
        });
        addClickStep(steps, [] { return pageButton("btn_close"); });
        addWaitStep(steps, [] { return !page(); });
    });
    runMenuPage(2085, [&](Steps &steps) {
        addWaitStep(steps, [] { return linkagePage() != nullptr; });
        OvHostSceneSteps::addPauseStep(steps, 3);
        steps.addAction([&] {
            shoot(linkagePage()->window(), base + QStringLiteral("-linkage.png"));
            tabs << hostTabChain(linkagePage()->window());
            xdo({"key", "Escape"});
        });
        addWaitStep(steps, [] { return !linkagePage(); });
    });
    return QStringLiteral("shots=%1 tab=%2").arg(taken).arg(tabs.join(QLatin1Char(',')));
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("scene"))
        return scene(argument);
    if (command == QLatin1String("linkage"))
        return linkage(argument);
    if (command == QLatin1String("shots"))
        return shots(argument);
    *known = false;
    return QStringLiteral("unknown");
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvCCtrlPageHostCommand(const char *command, const char *argument,
                                                                             char *answer, int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
