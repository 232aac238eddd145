// The title-bar menus of OvMenuManager.
#include "menus/OvMenuManager.h"

#include "menus/OvDynamicMenuStyle.h"
#include "menus/OvMenuRows.h"
#include "menus/OvMenuServices.h"
#include "ovconfig/OvConfiger.h"
#include "smallwidgets/OvMenu.h"

#include <QAction>
#include <QtGlobal>

using namespace OvMenuRows;

namespace {
const char *const kCaptionTitle = "AppMenu";
}

OvDynamicMenu *OvMenuManager::buildCaptionMenu(int kind, OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                               OvMenuFlagFunction marked, OvMenuExecFunction fallback)
{
    return buildCaptionMenu(kind, OvMenuEntryFunctions{std::move(enabled), std::move(visible), std::move(marked),
                                                       std::move(fallback)});
}

OvDynamicMenu *OvMenuManager::buildCaptionMenu(int kind, const OvMenuEntryFunctions &f)
{
    switch (kind) {
    case ProjectMenu: return buildProjectMenu(f);
    case ViewMenu: return buildViewMenu(f);
    case MultiStationMenu: return buildMultiStationMenu(f);
    case MediaMenu: return buildMediaMenu(f);
    case WindowMenu: return buildWindowMenu(f);
    case TimeLineMenu: return buildTimeLineMenu(f);
    case ProgramMenu: return new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), 848, f);
    case SettingsMenu: return buildSettingsMenu(f);
    case HelpMenu:
        return buildSimpleMenu(2048, f, {{2049, "用户手册"}, {2053, "快捷键速查"}, {2050, "联系我们"},
                                         {2051, "关于产品"}, {2052, "问题反馈"}});
    case ToolsMenu: return buildSimpleMenu(1824, f, {{1825, "转码助手"}});
    case DebugMenu:
        return buildSimpleMenu(1856, f, {{1857, "性能面板"}, {1858, "自动化测试"}, {1859, "中控协议测试"},
                                         {1860, "QSPY"}, {1861, "实时日志"}});
    default: return nullptr;  // the edit menu and unknown kinds
    }
}

OvDynamicMenu *OvMenuManager::buildSimpleMenu(int rootId, const OvMenuEntryFunctions &f,
                                              std::initializer_list<std::pair<int, const char *>> entries)
{
    auto *menu = new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), rootId, f);
    for (const auto &[id, text] : entries)
        addRow(menu, action(rootId, id, text));
    return menu;
}

OvDynamicMenu *OvMenuManager::buildProjectMenu(const OvMenuEntryFunctions &f)
{
    constexpr int root = 256;
    auto *menu = new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), root, f);
    addRows(menu, {action(root, 259, "新建工程", "Ctrl+N", "icon_xinjian.png"),
                   action(root, 257, "打开工程", "Ctrl+O", "icon_openfile.png"),
                   subMenu(276, "最近打开", "icon_dakaizuijin.png")});
    const int recent = qMin(services().recentProjectCount(), 6);
    for (int i = 0; i < recent; ++i)
        menu->addItem(276, 277 + i, 1, services().recentProjectPath(i));
    addRows(menu, {separator(),
                   action(root, 261, "保存工程", "Ctrl+S", "icon_baocun.png"),
                   action(root, 262, "另存为", "", "icon_lingcunwei.png"),
                   action(root, 263, "工程打包", "", "icon_dabao.png"),
                   separator(),
                   action(root, 260, "关闭工程", "", "icon_zidongbeifen.png"),
                   separator(),
                   action(root, 267, "退出", "Ctrl+W", "icon_tuichu.png")});
    return menu;
}

OvDynamicMenu *OvMenuManager::buildViewMenu(const OvMenuEntryFunctions &f)
{
    constexpr int root = 1104;
    auto *menu = new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), root, f);
    addRows(menu, {subMenu(1107, "缩放", "icon_suofang.png"),
                   action(1107, 1149, "1:32", "Ctrl+6"), action(1107, 1148, "1:16", "Ctrl+5"),
                   action(1107, 1147, "1:8", "Ctrl+4"), action(1107, 1146, "1:4", "Ctrl+3"),
                   action(1107, 1145, "1:2", "Ctrl+2"), action(1107, 1144, "1:1", "Ctrl+1"),
                   action(root, 1026, "返回画布原点", "Ctrl+R", "icon_fanhuiyuandian.png"),
                   separator(),
                   subMenu(1032, "联机画面预览"),
                   check(1032, 1033, "实时画面"), check(1032, 1034, "缩略图"), check(1032, 1035, "线框图"),
                   separator(),
                   action(root, 1110, "全局亮度/对比度调节"),
                   separator(),
                   action(root, 1036, "打开所有显示口", "", ":/toolbar/Resources/toolbar/icon_dakaixsk.png"),
                   action(root, 1037, "关闭所有显示口", "", ":/toolbar/Resources/toolbar/icon_gbixsk.png")});
    return menu;
}

OvDynamicMenu *OvMenuManager::buildMultiStationMenu(const OvMenuEntryFunctions &f)
{
    constexpr int root = 2304;
    auto *menu = new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), root, f);
    addRows(menu, {subMenu(2305, "工作模式", "icon_suofang.png"), check(2305, 2334, "主端模式")});
    // The station entries, each belonging to one or more station kinds; all
    // are built, the visible function decides which are shown.
    addRows(menu, {check(2305, 2335, "控制模式"), check(2305, 2336, "备端模式"), check(2305, 2337, "从端模式"),
                   check(root, 2306, "控制端设置"), check(root, 2307, "主端设置"),
                   check(root, 2308, "从端设置"), check(root, 2309, "从端管理"),
                   check(root, 2310, "连接受控端"), check(root, 1111, "连接备端"), check(root, 1112, "连接从端"),
                   action(root, 1028, "更新", "F6", "icon_gengxin.png"),
                   action(root, 1113, "更新从端"),
                   check(root, 1029, "实时联动模式"), check(root, 1030, "OvIR")});
    addRows(menu, {separator(),
                   check(root, 2374, "多机帧同步"), check(root, 2375, "增强预案切入同步(有调用等待)"),
                   check(root, 2376, "OvFS"),
                   separator(),
                   action(root, 2384, "多联机状态面板")});
    return menu;
}

OvDynamicMenu *OvMenuManager::buildMediaMenu(const OvMenuEntryFunctions &f)
{
    constexpr int root = 1360;
    auto *menu = new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), root, f);
    addMediaAddEntries(menu, root);
    menu->addSeparator();
    addMainKvPair(menu, root);
    return menu;
}

OvDynamicMenu *OvMenuManager::buildWindowMenu(const OvMenuEntryFunctions &f)
{
    constexpr int root = 512;
    auto *menu = new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), root, f);
    addRows(menu, {action(root, 521, "输出窗口置顶", "Alt+9", "", true),
                   action(root, 522, "输出隐藏鼠标", "Ctrl+Alt+M", "", true),
                   separator(),
                   check(root, 513, "媒体库"), check(root, 514, "预案"), check(root, 515, "画布"),
                   check(root, 516, "属性"), check(root, 517, "输出"), check(root, 518, "抽奖"),
                   check(root, 523, "时间码"),
                   separator()});
    services().appendWindowLayoutEntries(menu);
    return menu;
}

OvDynamicMenu *OvMenuManager::buildTimeLineMenu(const OvMenuEntryFunctions &f)
{
    auto *menu = new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), 1536, f);
    const QIcon empty(OvDynamicMenu::emptyIconPath());
    OvConfiger *store = configer();
    const bool follow = store && store->getConfigBool(QStringLiteral("TimeLineFollow"));
    QAction *followAction = menu->addAction(follow ? QIcon(OvDynamicMenu::checkMarkIconPath()) : empty,
                                            menuText("游标跟随"));
    followAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    followAction->setShortcutVisibleInContextMenu(true);
    connect(followAction, &QAction::triggered, this, &OvMenuManager::toggleTimeLineFollow);
    menu->addSeparator();
    services().appendTimeLineEntries(menu);
    menu->addSeparator();

    const bool hasProgram = services().hasCurrentProgram();
    QAction *newLayer = menu->addAction(empty, menuText("新建图层"));
    newLayer->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    newLayer->setShortcutVisibleInContextMenu(true);
    newLayer->setEnabled(hasProgram);
    connect(newLayer, &QAction::triggered, this, [this] { services().addLayer(false); });
    QAction *insertLayer = menu->addAction(empty, menuText("插入图层"));
    insertLayer->setEnabled(hasProgram);
    connect(insertLayer, &QAction::triggered, this, [this] { services().addLayer(true); });

    auto *instructions = new OvMenu(QStringList{menuText("播放") + QStringLiteral("#Ctrl+P"),
                                                menuText("暂停") + QStringLiteral("#Ctrl+Shift+P"),
                                                menuText("停止"), menuText("跳转")},
                                    menu);
    instructions->setTitle(menuText("插入指令"));
    instructions->setIcon(empty);
    instructions->setStyle(menu->menuStyle());
    menu->addMenu(instructions);
    instructions->menuAction()->setEnabled(hasProgram && services().currentProgramHasLayer());
    connect(instructions, &OvMenu::clicked, this, &OvMenuManager::insertTimeLineInstruction);
    return menu;
}

OvDynamicMenu *OvMenuManager::buildSettingsMenu(const OvMenuEntryFunctions &f)
{
    constexpr int root = 2080;
    auto *menu = new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), root, f);
    addRows(menu, {action(root, 2081, "系统设置", "Ctrl+K", "icon_setting.png"),
                   action(root, 268, "定时设置", "", "icon_dingshishezhi.png"),
                   action(root, 2085, "设备联动", "", "icon_shebeiliandong.png"),
                   subMenu(2082, "屏幕模式", "icon_shebeimoshi.png"),
                   check(2082, 2083, "复制模式", "icon_gouxuan.png"),
                   check(2082, 2084, "扩展模式", "icon_gouxuan.png")});
    return menu;
}
