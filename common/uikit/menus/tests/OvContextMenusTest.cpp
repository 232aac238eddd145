// Golden tables of the context menus.
#include "OvMenuTestSupport.h"

#include "menus/OvMenuManager.h"

#include <QAction>
#include <gtest/gtest.h>

using MenuTest::dump;

class OvContextMenusTest : public ::testing::Test
{
protected:
    void SetUp() override { manager.setServices(services); }

    static QString shown(OvDynamicMenu *built)
    {
        std::unique_ptr<OvDynamicMenu> menu(built);
        if (!menu)
            return QStringLiteral("null");
        menu->refreshItems();
        return dump(menu.get());
    }

    std::shared_ptr<MenuTest::FakeServices> services = std::make_shared<MenuTest::FakeServices>();
    OvMenuManager manager;
};

TEST_F(OvContextMenusTest, FullStageEditMenu)
{
    EXPECT_EQ(shown(manager.createStageEditMenu({}, {}, [](int id) { return id == 1544; }, {})), QStringLiteral(
        "1026 返回画布原点 [Ctrl+R] {fanhuiyuandian}\n"
        "---\n"
        "1601 性能调试 [] {null}\n"
        "1600 设为主文件 [] {null}\n"
        "1541 删除 [Del] {shanchu}\n"
        "1594 删除所有画面 [Ctrl+Del] {null}\n"
        "1597 克隆画面 [] {null}\n"
        "1547 设置 [] {null}\n"
        "1595 属性 [] {null}\n"
        "1596 编辑 [] {null}\n"
        "1545 旋转复位 [] {null}\n"
        "1546 缩放复位 [] {null}\n"
        "1587 层级设置 {null}\n"
        "  1588 置于顶层 [Ctrl+Shift+]] {null}\n"
        "  1589 置于底层 [Ctrl+Shift+[] {null}\n"
        "  1590 下移一层 [Ctrl+[] {null}\n"
        "  1591 上移一层 [Ctrl+]] {null}\n"
        "1599 重新加载 [] {null}\n"
        "---\n"
        "1548 禁用音频 [] {null}\n"
        "1598 保持比例 [] {null}\n"
        "1549 播放模式 {null}\n"
        "  1550 循环播放 [] {null}\n"
        "  1551 定格在最后一帧 [] {null}\n"
        "  1552 停止播放 [] {null}\n"
        "  1553 切换到下一个预案 [] {null}\n"
        "  1554 切换到指定预案 [] {null}\n"
        "  1555 播放指定时长 [] {null}\n"
        "  1556 播放指定次数 [] {null}\n"
        "1542 定位媒体资源 [] {null}\n"
        "1544 锁定 [] {gouxuan}\n"
        "---\n"
        "1399 另存为播放预案 [Ctrl+D] {tianjiazijiemu}\n"
        "1400 更新播放预案 [Shift+D] {gengxinjiemu}"));
    services->reservedActive = true;
    EXPECT_TRUE(shown(manager.createStageEditMenu({}, {}, {}, {}))
                    .endsWith(QStringLiteral("1422 另存为主KV [Ctrl+D] {tianjiazijiemu}\n1400 更新主KV [Shift+D] {gengxinjiemu}")));
}

TEST_F(OvContextMenusTest, ShortStageItemMenuHasNoSeparatorsAndNoDeleteShortcut)
{
    EXPECT_EQ(shown(manager.createStageItemMenu({}, {}, {}, {})), QStringLiteral(
        "1541 删除 [] {shanchu}\n"
        "1600 设为主文件 [] {null}\n"
        "1595 属性 [] {null}\n"
        "1596 编辑 [] {null}\n"
        "1545 旋转复位 [] {null}\n"
        "1546 缩放复位 [] {null}\n"
        "1548 禁用音频 [] {gouxuan}\n"
        "1598 保持比例 [] {gouxuan}\n"
        "1549 播放模式 {null}\n"
        "  1550 循环播放 [] {gouxuan}\n"
        "  1551 定格在最后一帧 [] {gouxuan}\n"
        "  1552 停止播放 [] {gouxuan}\n"
        "  1553 转到下一个预案 [] {gouxuan}\n"
        "  1554 转到指定预案 [] {gouxuan}\n"
        "  1555 播放指定时长 [] {gouxuan}\n"
        "  1556 播放指定次数 [] {gouxuan}\n"
        "1544 锁定 [] {gouxuan}"));
}

TEST_F(OvContextMenusTest, PrePlanShortcutMenuListsTheMainKvPrePlans)
{
    EXPECT_EQ(manager.createPrePlanShortcutMenu({}, {}, {}, {}), nullptr);
    services->mainKv = QStringList{QStringLiteral("开场"), QStringLiteral("结束")};
    QVector<int> chosen;
    std::unique_ptr<OvDynamicMenu> menu(manager.createPrePlanShortcutMenu(
        {}, {}, [](int id) { return id == 21763; }, [&](int id) { chosen << id; }));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("KVPrePlanShortCutSet"));
    EXPECT_EQ(menu->rootId(), 21761);
    menu->refreshItems();
    EXPECT_EQ(dump(menu.get()), QStringLiteral("21762 开场 [] {null}\n21763 结束 [] {gouxuan}"));
    menu->actionOf(21762)->trigger();
    EXPECT_EQ(chosen, QVector<int>({21762}));
}

TEST_F(OvContextMenusTest, MediaSourceAndGroupMenus)
{
    EXPECT_EQ(shown(manager.createMediaSourceLibMenu({}, {}, [](int id) { return id == 4131 || id == 1440; }, {})),
              QStringLiteral(
        "1362 添加本地媒体 [Ctrl+I] {tianjiameitiziyuan}\n"
        "1363 添加字幕 [] {tianjiawenben}\n"
        "1376 添加Office [] {office}\n"
        "1365 添加采集设备 [] {tianjiacaijika}\n"
        "1375 添加网络媒体 [] {tianjiawangluo}\n"
        "1364 添加截屏 [] {tianjiabendipingmu}\n"
        "1395 添加播放列表 [] {playlist}\n"
        "1396 添加网站 [] {browser}\n"
        "---\n"
        "4129 缩放级别 {null}\n"
        "  4130 大 [] {null}\n"
        "  4131 中 [] {gouxuan}\n"
        "  4132 小 [] {null}\n"
        "1437 清除使用标记 [] {null}\n"
        "1439 预案组显示 [] {null}\n"
        "1440 预案序号显示 [] {gouxuan}"));
    std::unique_ptr<OvDynamicMenu> group(manager.createMediaGroupMenu({}, {}, {}));
    EXPECT_EQ(group->title(), QStringLiteral("MediaGroup"));
    EXPECT_EQ(dump(group.get()), QStringLiteral("1381 删除 [] {shanchu}\n1382 重命名 [] {null}"));
}

TEST_F(OvContextMenusTest, MediaItemMenuWithTheMainKvGroup)
{
    services->reservedExists = true;
    services->reservedActive = true;
    EXPECT_EQ(shown(manager.createMediaItemMenu({}, {}, {}, [](int id) { return id == 1415; })), QStringLiteral(
        "1361 添加文件 {tianjiameitiziyuan}\n"
        "  1362 添加本地媒体 [Ctrl+I] {tianjiameitiziyuan}\n"
        "  1363 添加字幕 [] {tianjiawenben}\n"
        "  1376 添加Office [] {office}\n"
        "  1365 添加采集设备 [] {tianjiacaijika}\n"
        "  1375 添加网络媒体 [] {tianjiawangluo}\n"
        "  1364 添加截屏 [] {tianjiabendipingmu}\n"
        "  1395 添加播放列表 [] {playlist}\n"
        "  1396 添加网站 [] {browser}\n"
        "1414 关联到红键 [] {null}\n"
        "1415 关联到绿键 [] {gouxuan}\n"
        "1416 关联到黄键 [] {null}\n"
        "---\n"
        "1417 更新主KV [] {null}\n"
        "1418 图片式更新 [] {null}\n"
        "1419 调用主KV-播放 [] {null}\n"
        "1420 调用主KV-暂停 [] {null}\n"
        "---\n"
        "1386 设置 [] {null}\n"
        "1407 编辑 [] {null}\n"
        "1431 节目类型 {null}\n"
        "  1432 调用 [] {null}\n"
        "  1433 插播 [] {null}\n"
        "1434 更新主KV [] {null}\n"
        "1387 删除 [Del] {shanchu}\n"
        "1405 重命名 [F2] {null}\n"
        "1435 素材替换 [] {null}\n"
        "1599 重新加载 [] {null}\n"
        "---\n"
        "1426 新建副本 [] {null}\n"
        "1428 剪切 [Ctrl+X] {null}\n"
        "1429 复制 [Ctrl+C] {null}\n"
        "1430 粘贴 [Ctrl+V] {null}\n"
        "1412 持续开启 [] {null}\n"
        "1385 属性 [] {null}\n"
        "1411 访问文件位置 [] {null}\n"
        "1413 启动图片优化 [] {null}\n"
        "1400 更新预案 [] {null}\n"
        "1401 调用预案并播放 [] {null}\n"
        "1402 调用预案并暂停 [] {null}\n"
        "1436 已使用过 [] {null}\n"
        "---\n"
        "4129 缩放级别 {null}\n"
        "  4130 大 [] {null}\n"
        "  4131 中 [] {null}\n"
        "  4132 小 [] {null}\n"
        "1439 预案组显示 [] {null}\n"
        "1440 预案序号显示 [] {null}"));
}

TEST_F(OvContextMenusTest, MediaItemMenuWithoutTheMainKvGroupHasOneSeparatorAfterTheAddMenu)
{
    const QString text = shown(manager.createMediaItemMenu({}, {}, {}, {}));
    EXPECT_TRUE(text.contains(QStringLiteral("  1396 添加网站 [] {browser}\n---\n1386 设置 [] {null}")));
    for (int id = 1414; id <= 1420; ++id)
        EXPECT_FALSE(text.contains(QStringLiteral("\n%1 ").arg(id))) << id;
    EXPECT_TRUE(text.contains(QStringLiteral("1434 更新节目 [] {null}")));
}

TEST_F(OvContextMenusTest, PrePlanSetMenuListsNamedPrePlansOfEveryGroup)
{
    services->prePlans = QStringList{QStringLiteral("A-x"), QStringLiteral("A-y"), QStringLiteral("B-z")};
    auto visible = [](int id) { return id < 20480 || id <= 20482; };
    auto marked = [](int id) { return id == 1552 || id == 20481; };
    EXPECT_EQ(shown(manager.createPrePlanSetMenu({}, visible, marked, {})), QStringLiteral(
        "1600 设为主文件 [] {null}\n"
        "---\n"
        "1557 延续上一次的播放进度 [] {null}\n"
        "1558 切换时从头开始 [] {null}\n"
        "1548 静音 [] {null}\n"
        "---\n"
        "1550 循环播放 [] {null}\n"
        "1551 定格在最后一帧 [] {null}\n"
        "1552 停止播放 [] {gouxuan}\n"
        "1553 切换到下一个预案 [] {null}\n"
        "1554 切换到指定预案 {gouxuan}\n"
        "  20480 A-x [] {null}\n"
        "  20481 A-y [] {gouxuan}\n"
        "  20482 B-z [] {null}"));
    EXPECT_EQ(shown(manager.createPrePlanEndMenu({}, {}, {}, {})), QStringLiteral(
        "1550 循环播放 [] {btn_xunhuan_nor}\n"
        "1551 定格在最后一帧 [] {btn_zuihou_nor}\n"
        "1552 停止播放 [] {btn_zanting_nor}\n"
        "1553 切换到下一个预案 [] {btn_xiayige_nor}\n"
        "1554 切换到指定预案 {btn_tiaozhuan_nor}\n"
        "  20480 A-x [] {gouxuan}\n"
        "  20481 A-y [] {gouxuan}\n"
        "  20482 B-z [] {gouxuan}"));
}

TEST_F(OvContextMenusTest, MonitorEditMenuFollowsTheEditorsVisibleFunction)
{
    bool oneSelected = true, screenCurrent = false;
    auto visible = [&](int id) {
        if ((id >= 1281 && id <= 1288) || id == 1293)
            return oneSelected;
        if (id == 1289)
            return true;
        if (id == 1292)
            return screenCurrent;
        return id == 1280;
    };
    EXPECT_EQ(shown(manager.createMonitorEditMenu({}, visible, {}, {})), QStringLiteral(
        "1281 分屏 {null}\n"
        "  1282 1x1 [] {null}\n"
        "  1283 1x2 [] {null}\n"
        "  1284 1x3 [] {null}\n"
        "  1285 2x2 [] {null}\n"
        "  1286 2x4 [] {null}\n"
        "  1287 4x2 [] {null}\n"
        "  1288 4x4 [] {null}\n"
        "  1293 自定义 [] {null}\n"
        "1289 删除 [] {null}"));
    oneSelected = false;
    screenCurrent = true;
    EXPECT_EQ(shown(manager.createMonitorEditMenu({}, visible, {}, {})),
              QStringLiteral("1292 复制 [] {null}\n1289 删除 [] {null}"));
    EXPECT_EQ(shown(manager.createMonitorEditMenu({}, {}, {}, {})),
              QStringLiteral("1281 分屏 {null}\n  1282 1x1 [] {null}\n  1283 1x2 [] {null}\n  1284 1x3 [] {null}\n"
                             "  1285 2x2 [] {null}\n  1286 2x4 [] {null}\n  1287 4x2 [] {null}\n  1288 4x4 [] {null}\n"
                             "  1293 自定义 [] {null}\n1292 复制 [] {null}\n1291 旋转复位 [] {null}\n1289 删除 [] {null}"));
}
