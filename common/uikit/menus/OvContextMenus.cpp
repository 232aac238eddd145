// The context menus of OvMenuManager: the program editor's canvas, the media
// library, the pre-plan property page and the monitor editor.
#include "menus/OvMenuManager.h"

#include "menus/OvMenuRows.h"
#include "menus/OvMenuServices.h"

using namespace OvMenuRows;


OvDynamicMenu *OvMenuManager::createStageEditMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                                  OvMenuFlagFunction marked, OvMenuExecFunction fallback)
{
    constexpr int root = 4098;
    auto *menu = new OvDynamicMenu(QStringLiteral("StageEdit"), root, {enabled, visible, marked, fallback, {}});
    addRows(menu, {action(root, 1026, QT_TR_NOOP("返回画布原点"), "Ctrl+R", "icon_fanhuiyuandian.png"),
                   separator(),
                   action(root, 1601, QT_TR_NOOP("性能调试")),
                   action(root, 1600, QT_TR_NOOP("设为主文件")),
                   action(root, 1541, QT_TR_NOOP("删除"), "Delete", "icon_shanchu.png"),
                   action(root, 1594, QT_TR_NOOP("删除所有画面"), "Ctrl+Delete"),
                   action(root, 1597, QT_TR_NOOP("克隆画面")),
                   action(root, 1547, QT_TR_NOOP("设置")),
                   action(root, 1595, QT_TR_NOOP("属性")),
                   action(root, 1596, QT_TR_NOOP("编辑")),
                   action(root, 1545, QT_TR_NOOP("旋转复位")),
                   action(root, 1546, QT_TR_NOOP("缩放复位")),
                   subMenu(1587, QT_TR_NOOP("层级设置")),
                   action(1587, 1588, QT_TR_NOOP("置于顶层"), "Ctrl+Shift+]"),
                   action(1587, 1589, QT_TR_NOOP("置于底层"), "Ctrl+Shift+["),
                   action(1587, 1590, QT_TR_NOOP("下移一层"), "Ctrl+["),
                   action(1587, 1591, QT_TR_NOOP("上移一层"), "Ctrl+]"),
                   action(root, 1599, QT_TR_NOOP("重新加载")),
                   separator(),
                   check(root, 1548, QT_TR_NOOP("禁用音频")),
                   check(root, 1598, QT_TR_NOOP("保持比例")),
                   subMenu(1549, QT_TR_NOOP("播放模式")),
                   check(1549, 1550, QT_TR_NOOP("循环播放")),
                   check(1549, 1551, QT_TR_NOOP("定格在最后一帧")),
                   check(1549, 1552, QT_TR_NOOP("停止播放")),
                   check(1549, 1553, QT_TR_NOOP("切换到下一个预案")),
                   check(1549, 1554, QT_TR_NOOP("切换到指定预案")),
                   check(1549, 1555, QT_TR_NOOP("播放指定时长")),
                   check(1549, 1556, QT_TR_NOOP("播放指定次数")),
                   action(root, 1542, QT_TR_NOOP("定位媒体资源")),
                   check(root, 1544, QT_TR_NOOP("锁定")),
                   separator()});
    addMainKvPair(menu, root);
    return menu;
}

OvDynamicMenu *OvMenuManager::createStageItemMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                                  OvMenuFlagFunction marked, OvMenuExecFunction fallback)
{
    constexpr int root = 4098;
    auto *menu = new OvDynamicMenu(QStringLiteral("StageEdit"), root, {enabled, visible, marked, fallback, {}});
    addRows(menu, {action(root, 1541, QT_TR_NOOP("删除"), "", "icon_shanchu.png"),
                   action(root, 1600, QT_TR_NOOP("设为主文件")),
                   action(root, 1595, QT_TR_NOOP("属性")),
                   action(root, 1596, QT_TR_NOOP("编辑")),
                   action(root, 1545, QT_TR_NOOP("旋转复位")),
                   action(root, 1546, QT_TR_NOOP("缩放复位")),
                   check(root, 1548, QT_TR_NOOP("禁用音频")),
                   check(root, 1598, QT_TR_NOOP("保持比例")),
                   subMenu(1549, QT_TR_NOOP("播放模式")),
                   check(1549, 1550, QT_TR_NOOP("循环播放")),
                   check(1549, 1551, QT_TR_NOOP("定格在最后一帧")),
                   check(1549, 1552, QT_TR_NOOP("停止播放")),
                   check(1549, 1553, QT_TR_NOOP("转到下一个预案")),
                   check(1549, 1554, QT_TR_NOOP("转到指定预案")),
                   check(1549, 1555, QT_TR_NOOP("播放指定时长")),
                   check(1549, 1556, QT_TR_NOOP("播放指定次数")),
                   check(root, 1544, QT_TR_NOOP("锁定"))});
    return menu;
}

OvDynamicMenu *OvMenuManager::createPrePlanShortcutMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                                        OvMenuFlagFunction marked, OvMenuExecFunction fallback)
{
    const QStringList names = services().mainKvPrePlanNames();
    if (names.isEmpty())
        return nullptr;
    constexpr int root = 21761;
    auto *menu = new OvDynamicMenu(QStringLiteral("KVPrePlanShortCutSet"), root, {enabled, visible, marked, fallback, {}});
    for (int i = 0; i < names.size(); ++i)
        menu->addItem(root, 21762 + i, 1, names[i], QString(), OvDynamicMenu::checkMarkIconPath(), true);
    return menu;
}

OvDynamicMenu *OvMenuManager::createMediaSourceLibMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                                       OvMenuFlagFunction marked, OvMenuExecFunction fallback)
{
    constexpr int root = 4097;
    auto *menu = new OvDynamicMenu(QStringLiteral("MediaSourceLib"), root, {enabled, visible, marked, fallback, {}});
    addMediaAddEntries(menu, root);
    menu->addSeparator();
    addThumbnailEntries(menu);
    addRows(menu, {action(root, 1437, QT_TR_NOOP("清除使用标记")), check(root, 1439, QT_TR_NOOP("预案组显示")),
                   check(root, 1440, QT_TR_NOOP("预案序号显示"))});
    return menu;
}

OvDynamicMenu *OvMenuManager::createMediaGroupMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                                   OvMenuExecFunction fallback)
{
    constexpr int root = 4097;
    auto *menu = new OvDynamicMenu(QStringLiteral("MediaGroup"), root, {enabled, visible, {}, fallback, {}});
    addRows(menu, {action(root, 1381, QT_TR_NOOP("删除"), "", "icon_shanchu.png"),
                   action(root, 1382, QT_TR_NOOP("重命名"))});
    return menu;
}

OvDynamicMenu *OvMenuManager::createMediaItemMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                                  OvMenuExecFunction fallback, OvMenuFlagFunction marked)
{
    constexpr int root = 4097;
    auto *menu = new OvDynamicMenu(QStringLiteral("MediaItem"), root, {enabled, visible, marked, fallback, {}});
    addRow(menu, subMenu(1361, QT_TR_NOOP("添加文件"), "icon_tianjiameitiziyuan.png"));
    addMediaAddEntries(menu, 1361);
    if (services().hasReservedMainKvGroup()) {
        addRows(menu, {check(root, 1414, QT_TR_NOOP("关联到红键")), check(root, 1415, QT_TR_NOOP("关联到绿键")),
                       check(root, 1416, QT_TR_NOOP("关联到黄键")),
                       separator(),
                       action(root, 1417, QT_TR_NOOP("更新主KV")), action(root, 1418, QT_TR_NOOP("图片式更新")),
                       action(root, 1419, QT_TR_NOOP("调用主KV-播放")), action(root, 1420, QT_TR_NOOP("调用主KV-暂停"))});
    }
    addRows(menu, {separator(),
                   action(root, 1386, QT_TR_NOOP("设置")),
                   action(root, 1407, QT_TR_NOOP("编辑")),
                   subMenu(1431, QT_TR_NOOP("节目类型")),
                   check(1431, 1432, QT_TR_NOOP("调用")),
                   check(1431, 1433, QT_TR_NOOP("插播"))});
    const bool mainKv = services().activeGroupIsReservedMainKv();
    addRow(menu, action(root, 1434, mainKv ? QT_TR_NOOP("更新主KV") : QT_TR_NOOP("更新节目")));
    addRows(menu, {action(root, 1387, QT_TR_NOOP("删除"), "Delete", "icon_shanchu.png"),
                   action(root, 1405, QT_TR_NOOP("重命名"), "F2"),
                   action(root, 1435, QT_TR_NOOP("素材替换")),
                   action(root, 1599, QT_TR_NOOP("重新加载")),
                   separator(),
                   action(root, 1426, QT_TR_NOOP("新建副本")),
                   action(root, 1428, QT_TR_NOOP("剪切"), "Ctrl+X"),
                   action(root, 1429, QT_TR_NOOP("复制"), "Ctrl+C"),
                   action(root, 1430, QT_TR_NOOP("粘贴"), "Ctrl+V"),
                   check(root, 1412, QT_TR_NOOP("持续开启")),
                   action(root, 1385, QT_TR_NOOP("属性")),
                   action(root, 1411, QT_TR_NOOP("访问文件位置")),
                   check(root, 1413, QT_TR_NOOP("启动图片优化")),
                   action(root, 1400, QT_TR_NOOP("更新预案")),
                   action(root, 1401, QT_TR_NOOP("调用预案并播放")),
                   action(root, 1402, QT_TR_NOOP("调用预案并暂停")),
                   check(root, 1436, QT_TR_NOOP("已使用过")),
                   separator()});
    addThumbnailEntries(menu);
    addRows(menu, {check(root, 1439, QT_TR_NOOP("预案组显示")), check(root, 1440, QT_TR_NOOP("预案序号显示"))});
    return menu;
}

OvDynamicMenu *OvMenuManager::createPrePlanSetMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                                   OvMenuFlagFunction marked, OvMenuExecFunction fallback)
{
    constexpr int root = 4099;
    auto *menu = new OvDynamicMenu(QStringLiteral("PrePlanSet"), root, {enabled, visible, marked, fallback, {}});
    addRows(menu, {action(root, 1600, QT_TR_NOOP("设为主文件")),
                   separator(),
                   check(root, 1557, QT_TR_NOOP("延续上一次的播放进度"), "icon_gouxuan.png"),
                   check(root, 1558, QT_TR_NOOP("切换时从头开始"), "icon_gouxuan.png"),
                   check(root, 1548, QT_TR_NOOP("静音"), "icon_gouxuan.png"),
                   separator(),
                   check(root, 1550, QT_TR_NOOP("循环播放"), "icon_gouxuan.png"),
                   check(root, 1551, QT_TR_NOOP("定格在最后一帧"), "icon_gouxuan.png"),
                   check(root, 1552, QT_TR_NOOP("停止播放"), "icon_gouxuan.png"),
                   check(root, 1553, QT_TR_NOOP("切换到下一个预案"), "icon_gouxuan.png"),
                   subMenu(1554, QT_TR_NOOP("切换到指定预案"), "icon_gouxuan.png")});
    addNamedPrePlans(menu, 1554);
    return menu;
}

OvDynamicMenu *OvMenuManager::createPrePlanEndMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                                   OvMenuFlagFunction marked, OvMenuExecFunction fallback)
{
    constexpr int root = 4099;
    auto *menu = new OvDynamicMenu(QStringLiteral("PrePlanSet"), root, {enabled, visible, marked, fallback, {}});
    addRows(menu, {action(root, 1550, QT_TR_NOOP("循环播放"), "", ":/prePlanInfo/Resources/prePlanInfo/btn_xunhuan_nor.png"),
                   action(root, 1551, QT_TR_NOOP("定格在最后一帧"), "", ":/prePlanInfo/Resources/prePlanInfo/btn_zuihou_nor.png"),
                   action(root, 1552, QT_TR_NOOP("停止播放"), "", ":/prePlanInfo/Resources/prePlanInfo/btn_zanting_nor.png"),
                   action(root, 1553, QT_TR_NOOP("切换到下一个预案"), "", ":/prePlanInfo/Resources/prePlanInfo/btn_xiayige_nor.png"),
                   subMenu(1554, QT_TR_NOOP("切换到指定预案"), ":/prePlanInfo/Resources/prePlanInfo/btn_tiaozhuan_nor.png")});
    addNamedPrePlans(menu, 1554);
    return menu;
}

OvDynamicMenu *OvMenuManager::createMonitorEditMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                                    OvMenuFlagFunction marked, OvMenuExecFunction fallback)
{
    constexpr int root = 1280;
    auto *menu = new OvDynamicMenu(QStringLiteral("MonitorEdit"), root, {enabled, visible, marked, fallback, {}});
    addRows(menu, {subMenu(1281, QT_TR_NOOP("分屏")),
                   action(1281, 1282, "1x1"), action(1281, 1283, "1x2"), action(1281, 1284, "1x3"),
                   action(1281, 1285, "2x2"), action(1281, 1286, "2x4"), action(1281, 1287, "4x2"),
                   action(1281, 1288, "4x4"), action(1281, 1293, QT_TR_NOOP("自定义")),
                   action(root, 1292, QT_TR_NOOP("复制")),
                   action(root, 1291, QT_TR_NOOP("旋转复位")),
                   action(root, 1289, QT_TR_NOOP("删除"))});
    return menu;
}
