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
                                                       std::move(fallback), {}});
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
        return buildSimpleMenu(2048, f, {{2049, QT_TR_NOOP("用户手册")}, {2053, QT_TR_NOOP("快捷键速查")},
                                         {2050, QT_TR_NOOP("联系我们")}, {2051, QT_TR_NOOP("关于产品")}, {2052, QT_TR_NOOP("问题反馈")}});
    case ToolsMenu: return buildSimpleMenu(1824, f, {{1825, QT_TR_NOOP("转码助手")}});
    case DebugMenu:
        return buildSimpleMenu(1856, f, {{1857, QT_TR_NOOP("性能面板")}, {1858, QT_TR_NOOP("自动化测试")},
                                         {1859, QT_TR_NOOP("中控协议测试")}, {1860, "QSPY"}, {1861, QT_TR_NOOP("实时日志")},
                                         {1862, QT_TR_NOOP("播放器测试")}});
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
    addRows(menu, {action(root, 259, QT_TR_NOOP("新建工程"), "Ctrl+N", "icon_xinjian.png"),
                   action(root, 257, QT_TR_NOOP("打开工程"), "Ctrl+O", "icon_openfile.png"),
                   subMenu(276, QT_TR_NOOP("最近打开"), "icon_dakaizuijin.png")});
    const int recent = qMin(services().recentProjectCount(), 6);
    for (int i = 0; i < recent; ++i)
        menu->addItem(276, 277 + i, 1, services().recentProjectPath(i));
    addRows(menu, {separator(),
                   action(root, 261, QT_TR_NOOP("保存工程"), "Ctrl+S", "icon_baocun.png"),
                   action(root, 262, QT_TR_NOOP("另存为"), "", "icon_lingcunwei.png"),
                   action(root, 263, QT_TR_NOOP("工程打包"), "", "icon_dabao.png"),
                   separator(),
                   action(root, 260, QT_TR_NOOP("关闭工程"), "", "icon_zidongbeifen.png"),
                   separator(),
                   action(root, 267, QT_TR_NOOP("退出"), "Ctrl+W", "icon_tuichu.png")});
    return menu;
}

OvDynamicMenu *OvMenuManager::buildViewMenu(const OvMenuEntryFunctions &f)
{
    constexpr int root = 1104;
    auto *menu = new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), root, f);
    addRows(menu, {subMenu(1107, QT_TR_NOOP("缩放"), "icon_suofang.png"),
                   action(1107, 1149, "1:32", "Ctrl+6"), action(1107, 1148, "1:16", "Ctrl+5"),
                   action(1107, 1147, "1:8", "Ctrl+4"), action(1107, 1146, "1:4", "Ctrl+3"),
                   action(1107, 1145, "1:2", "Ctrl+2"), action(1107, 1144, "1:1", "Ctrl+1"),
                   action(root, 1026, QT_TR_NOOP("返回画布原点"), "Ctrl+R", "icon_fanhuiyuandian.png"),
                   separator(),
                   subMenu(1032, QT_TR_NOOP("联机画面预览")),
                   check(1032, 1033, QT_TR_NOOP("实时画面")), check(1032, 1034, QT_TR_NOOP("缩略图")),
                   check(1032, 1035, QT_TR_NOOP("线框图")),
                   separator(),
                   action(root, 1110, QT_TR_NOOP("全局亮度/对比度调节")),
                   separator(),
                   action(root, 1036, QT_TR_NOOP("打开所有显示口"), "", ":/toolbar/Resources/toolbar/icon_dakaixsk.png"),
                   action(root, 1037, QT_TR_NOOP("关闭所有显示口"), "", ":/toolbar/Resources/toolbar/icon_gbixsk.png")});
    return menu;
}

OvDynamicMenu *OvMenuManager::buildMultiStationMenu(const OvMenuEntryFunctions &f)
{
    constexpr int root = 2304;
    auto *menu = new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), root, f);
    addRows(menu, {subMenu(2305, QT_TR_NOOP("工作模式"), "icon_suofang.png"),
                   check(2305, 2334, QT_TR_NOOP("主端模式"))});
    // The station entries, each belonging to one or more station kinds; all
    // are built, the visible function decides which are shown.
    addRows(menu, {check(2305, 2335, QT_TR_NOOP("控制模式")), check(2305, 2336, QT_TR_NOOP("备端模式")),
                   check(2305, 2337, QT_TR_NOOP("从端模式")),
                   check(root, 2306, QT_TR_NOOP("控制端设置")), check(root, 2307, QT_TR_NOOP("主端设置")),
                   check(root, 2308, QT_TR_NOOP("从端设置")), check(root, 2309, QT_TR_NOOP("从端管理")),
                   check(root, 2310, QT_TR_NOOP("连接受控端")), check(root, 1111, QT_TR_NOOP("连接备端")),
                   check(root, 1112, QT_TR_NOOP("连接从端")),
                   action(root, 1028, QT_TR_NOOP("更新"), "F6", "icon_gengxin.png"),
                   action(root, 1113, QT_TR_NOOP("更新从端")),
                   check(root, 1029, QT_TR_NOOP("实时联动模式")), check(root, 1030, "OvIR")});
    addRows(menu, {separator(),
                   check(root, 2374, QT_TR_NOOP("多机帧同步")),
                   check(root, 2375, QT_TR_NOOP("增强预案切入同步(有调用等待)")),
                   check(root, 2376, "OvFS"),
                   separator(),
                   action(root, 2384, QT_TR_NOOP("多联机状态面板"))});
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
    addRows(menu, {action(root, 521, QT_TR_NOOP("输出窗口置顶"), "Alt+9", "", true),
                   action(root, 522, QT_TR_NOOP("输出隐藏鼠标"), "Ctrl+Alt+M", "", true),
                   separator(),
                   check(root, 513, QT_TR_NOOP("媒体库")), check(root, 514, QT_TR_NOOP("预案")),
                   check(root, 515, QT_TR_NOOP("画布")), check(root, 516, QT_TR_NOOP("属性")),
                   check(root, 517, QT_TR_NOOP("输出")), check(root, 518, QT_TR_NOOP("抽奖")),
                   check(root, 523, QT_TR_NOOP("时间码")), check(root, 524, QT_TR_NOOP("视频制作")),
                   check(root, 525, QT_TR_NOOP("背景音乐")),
                   // The work page's other two panels: once closed, these
                   // entries are their way back.
                   check(root, 519, QT_TR_NOOP("节目库")), check(root, 520, QT_TR_NOOP("时间线")),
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
                                            menuText(QT_TR_NOOP("游标跟随")));
    followAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    followAction->setShortcutVisibleInContextMenu(true);
    connect(followAction, &QAction::triggered, this, &OvMenuManager::toggleTimeLineFollow);
    menu->addSeparator();
    services().appendTimeLineEntries(menu);
    menu->addSeparator();

    const bool hasProgram = services().hasCurrentProgram();
    QAction *newLayer = menu->addAction(empty, menuText(QT_TR_NOOP("新建图层")));
    newLayer->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    newLayer->setShortcutVisibleInContextMenu(true);
    newLayer->setEnabled(hasProgram);
    connect(newLayer, &QAction::triggered, this, [this] { services().addLayer(false); });
    QAction *insertLayer = menu->addAction(empty, menuText(QT_TR_NOOP("插入图层")));
    insertLayer->setEnabled(hasProgram);
    connect(insertLayer, &QAction::triggered, this, [this] { services().addLayer(true); });

    auto *instructions = new OvMenu(QStringList{menuText(QT_TR_NOOP("播放")) + QStringLiteral("#Ctrl+P"),
                                                menuText(QT_TR_NOOP("暂停")) + QStringLiteral("#Ctrl+Shift+P"),
                                                menuText(QT_TR_NOOP("停止")), menuText(QT_TR_NOOP("跳转"))},
                                    menu);
    instructions->setTitle(menuText(QT_TR_NOOP("插入指令")));
    instructions->setIcon(empty);
    instructions->setStyle(menu->menuStyle());
    menu->addMenu(instructions);
    instructions->menuAction()->setEnabled(hasProgram && services().currentProgramHasLayer());
    connect(instructions, &OvMenu::clicked, this, &OvMenuManager::insertTimeLineInstruction);
    // The work page's time-line panel answers these entries (its actions on
    // the current program row); without the panel none is shown.
    constexpr int root = 1536;
    addRows(menu, {separator(), action(root, 1559, QT_TR_NOOP("放大时间间隔"), "", ""),
                   action(root, 1560, QT_TR_NOOP("缩小时间间隔"), "", ""), action(root, 1561, QT_TR_NOOP("播放/暂停")),
                   action(root, 1562, QT_TR_NOOP("停止")), check(root, 1563, QT_TR_NOOP("折叠节目")),
                   check(root, 1564, QT_TR_NOOP("弹出节目"))});
    // The caption opens this menu with QMenu::exec: the entries' states are
    // read as it shows.
    connect(menu, &QMenu::aboutToShow, menu, &OvDynamicMenu::refreshItems);
    return menu;
}

OvDynamicMenu *OvMenuManager::buildSettingsMenu(const OvMenuEntryFunctions &f)
{
    constexpr int root = 2080;
    auto *menu = new OvDynamicMenu(QString::fromLatin1(kCaptionTitle), root, f);
    addRows(menu, {action(root, 2081, QT_TR_NOOP("系统设置"), "Ctrl+K", "icon_setting.png"),
                   action(root, 268, QT_TR_NOOP("定时设置"), "", "icon_dingshishezhi.png"),
                   action(root, 2085, QT_TR_NOOP("设备联动"), "", "icon_shebeiliandong.png"),
                   // The central-control page registers its command.
                   action(root, 2093, QT_TR_NOOP("中控配置")),
                   // The mapping editors of external control register these.
                   action(root, 2088, QT_TR_NOOP("MIDI映射")), action(root, 2091, QT_TR_NOOP("DMX映射")),
                   action(root, 2095, QT_TR_NOOP("OSC映射")),
                   // The serial ports and the hardware known on them (the
                   // COM device manager registers the command).
                   action(root, 2092, QT_TR_NOOP("COM口")),
                   // The output manager registers both commands; without an
                   // entry the send dialogs could not be opened at all.
                   action(root, 2089, QT_TR_NOOP("NDI发送")), action(root, 2096, QT_TR_NOOP("Spout发送")),
                   subMenu(2082, QT_TR_NOOP("屏幕模式"), "icon_shebeimoshi.png"),
                   check(2082, 2083, QT_TR_NOOP("复制模式"), "icon_gouxuan.png"),
                   check(2082, 2084, QT_TR_NOOP("扩展模式"), "icon_gouxuan.png")});
    return menu;
}
