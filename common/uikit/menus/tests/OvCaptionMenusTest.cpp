// Golden tables of the title-bar menus: entries, order, texts, shortcuts,
// icons, and the shown, enabled and marked states for the listed cases.
#include "OvMenuTestSupport.h"

#include "menus/OvCaptionMenuFunctions.h"
#include "menus/OvMenuManager.h"
#include "ovconfig/OvConfiger.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using MenuTest::dump;

class OvCaptionMenusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = std::make_unique<OvConfiger>(OvConfigLocations::underRoot(dir.path()));
        config->loadConfig();
        services = std::make_shared<MenuTest::FakeServices>();
        manager.setServices(services);
        manager.setConfiger(config.get());
        functions = std::make_unique<OvCaptionMenuFunctions>(state, *config);
    }

    QString build(int kind)
    {
        std::unique_ptr<OvDynamicMenu> menu(
            manager.buildCaptionMenu(kind, functions->functionsForKind(kind, [this](int id) { executed << id; })));
        if (!menu)
            return QStringLiteral("null");
        menu->refreshItems();
        return dump(menu.get());
    }

    QTemporaryDir dir;
    std::unique_ptr<OvConfiger> config;
    std::shared_ptr<MenuTest::FakeServices> services;
    MenuTest::FakeCaptionState state;
    std::unique_ptr<OvCaptionMenuFunctions> functions;
    OvMenuManager manager;
    QVector<int> executed;
};

TEST_F(OvCaptionMenusTest, ProjectMenuWithNoProjectOpen)
{
    services->recent = QStringList{QStringLiteral("/p/a.ovp"), QStringLiteral("/p/b.ovp")};
    EXPECT_EQ(build(0), QStringLiteral(
        "259 新建工程 [Ctrl+N] {xinjian}\n"
        "257 打开工程 [Ctrl+O] {openfile}\n"
        "276 最近打开 {dakaizuijin}\n"
        "  277 /p/a.ovp [] {null}\n"
        "  278 /p/b.ovp [] {null}\n"
        "---\n"
        "261 保存工程 [Ctrl+S] {baocun} D\n"
        "262 另存为 [] {lingcunwei} D\n"
        "263 工程打包 [] {dabao} D\n"
        "---\n"
        "260 关闭工程 [] {zidongbeifen} D\n"
        "---\n"
        "267 退出 [Ctrl+W] {tuichu}"));
    state.projectOpen = true;
    EXPECT_FALSE(build(0).contains(QStringLiteral(" D")));
}

TEST_F(OvCaptionMenusTest, ProjectMenuShowsAtMostSixRecentProjectsAndFallsBackToTheMainWindow)
{
    for (int i = 0; i < 8; ++i)
        services->recent << QStringLiteral("/p/%1.ovp").arg(i);
    std::unique_ptr<OvDynamicMenu> menu(manager.buildCaptionMenu(0, functions->functionsForKind(0, [this](int id) { executed << id; })));
    EXPECT_EQ(menu->actionOf(276)->menu()->actions().size(), 6);
    EXPECT_NE(menu->item(282), nullptr);
    EXPECT_EQ(menu->item(283), nullptr);
    menu->actionOf(279)->trigger();
    EXPECT_EQ(executed, QVector<int>({279}));

    services->recent.clear();
    std::unique_ptr<OvDynamicMenu> empty(manager.buildCaptionMenu(0, {}));
    EXPECT_TRUE(empty->actionOf(276)->menu()->actions().isEmpty());
}

TEST_F(OvCaptionMenusTest, ViewMenuMarksThePreviewMode)
{
    config->setConfigValue(QStringLiteral("CanvasPreviewMode"), 1);
    EXPECT_EQ(build(2), QStringLiteral(
        "1107 缩放 {suofang}\n"
        "  1149 1:32 [Ctrl+6] {null}\n"
        "  1148 1:16 [Ctrl+5] {null}\n"
        "  1147 1:8 [Ctrl+4] {null}\n"
        "  1146 1:4 [Ctrl+3] {null}\n"
        "  1145 1:2 [Ctrl+2] {null}\n"
        "  1144 1:1 [Ctrl+1] {null}\n"
        "1026 返回画布原点 [Ctrl+R] {fanhuiyuandian}\n"
        "---\n"
        "1032 联机画面预览 {null}\n"
        "  1033 实时画面 [] {null}\n"
        "  1034 缩略图 [] {gouxuan}\n"
        "  1035 线框图 [] {null}\n"
        "---\n"
        "1110 全局亮度/对比度调节 [] {null}\n"
        "---\n"
        "1036 打开所有显示口 [] {dakaixsk}\n"
        "1037 关闭所有显示口 [] {gbixsk}"));
}

TEST_F(OvCaptionMenusTest, MultiStationMenuAsMaster)
{
    config->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
    config->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    state.role = 2;
    state.relations = 4 | 2;
    EXPECT_EQ(build(3), QStringLiteral(
        "2305 工作模式 {suofang}\n"
        "  2334 主端模式 [] {gouxuan}\n"
        "  2335 控制模式 [] {null}\n"
        "  2336 备端模式 [] {null}\n"
        "  2337 从端模式 [] {null}\n"
        "2306 控制端设置 [] {null}\n"
        "2307 主端设置 [] {null}\n"
        "2308 从端设置 [] {null}\n"
        "2309 从端管理 [] {null}\n"
        "2310 连接受控端 [] {gouxuan}\n"
        "1111 连接备端 [] {gouxuan}\n"
        "1112 连接从端 [] {null}\n"
        "1028 更新 [F6] {gengxin}\n"
        "1113 更新从端 [] {null}\n"
        "1029 实时联动模式 [] {gouxuan}\n"
        "1030 OvIR [] {null}\n"
        "---\n"
        "2374 多机帧同步 [] {null}\n"
        "2375 增强预案切入同步(有调用等待) [] {null} D\n"
        "2376 OvFS [] {null} D\n"
        "---\n"
        "2384 多联机状态面板 [] {null}"));
}

TEST_F(OvCaptionMenusTest, MultiStationMenuAsSlaveHidesTheMasterEntries)
{
    config->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 8);
    config->setConfigValue(QStringLiteral("FrameSynchro"), true);
    config->setConfigValue(QStringLiteral("OvFS"), true);
    state.role = 8;
    EXPECT_EQ(build(3), QStringLiteral(
        "2305 工作模式 {suofang}\n"
        "  2334 主端模式 [] {null}\n"
        "  2335 控制模式 [] {null}\n"
        "  2336 备端模式 [] {null}\n"
        "  2337 从端模式 [] {gouxuan}\n"
        "2306 控制端设置 [] {null}\n"
        "2308 从端设置 [] {null}\n"
        "2310 连接受控端 [] {null}\n"
        "1028 更新 [F6] {gengxin}\n"
        "1029 实时联动模式 [] {null}\n"
        "1030 OvIR [] {null}\n"
        "---\n"
        "2374 多机帧同步 [] {gouxuan}\n"
        "2375 增强预案切入同步(有调用等待) [] {null}\n"
        "2376 OvFS [] {gouxuan}\n"
        "---"));
}

TEST_F(OvCaptionMenusTest, MediaMenuFollowsTheCurrentTabGroup)
{
    const QString adds = QStringLiteral(
        "1362 添加本地媒体 [Ctrl+I] {tianjiameitiziyuan}%1\n"
        "1363 添加字幕 [] {tianjiawenben}%1\n"
        "1376 添加Office [] {office}%1\n"
        "1365 添加采集设备 [] {tianjiacaijika}%1\n"
        "1375 添加网络媒体 [] {tianjiawangluo}%1\n"
        "1364 添加截屏 [] {tianjiabendipingmu}%1\n"
        "1395 添加播放列表 [] {playlist}%2\n"
        "1396 添加网站 [] {browser}%1\n"
        "---\n");
    struct Case { int type; const char *adds; const char *playList; };
    for (const Case &c : {Case{0, "", " D"}, Case{16, " D", " D"}, Case{64, " D", " D"}, Case{2, " D", ""},
                          Case{-1, " D", " D"}}) {
        state.groupType = c.type;
        EXPECT_EQ(build(4), adds.arg(QLatin1String(c.adds), QLatin1String(c.playList)) + QStringLiteral(
            "1399 另存为播放预案 [Ctrl+D] {tianjiazijiemu}\n"
            "1400 更新播放预案 [Shift+D] {gengxinjiemu}")) << c.type;
    }
    services->reservedActive = true;
    EXPECT_TRUE(build(4).endsWith(QStringLiteral("1422 另存为主KV [Ctrl+D] {tianjiazijiemu}\n"
                                                 "1400 更新主KV [Shift+D] {gengxinjiemu}")));
}

TEST_F(OvCaptionMenusTest, SettingsHelpToolsAndDebugMenus)
{
    state.topology = 2;
    EXPECT_EQ(build(8), QStringLiteral(
        "2081 系统设置 [Ctrl+K] {setting}\n"
        "268 定时设置 [] {dingshishezhi}\n"
        "2085 设备联动 [] {shebeiliandong}\n"
        "2093 中控配置 [] {null}\n"
        "2088 MIDI映射 [] {null}\n"
        "2091 DMX映射 [] {null}\n"
        "2095 OSC映射 [] {null}\n"
        "2092 COM口 [] {null}\n"
        "2089 NDI发送 [] {null}\n"
        "2096 Spout发送 [] {null}\n"
        "2082 屏幕模式 {shebeimoshi}\n"
        "  2083 复制模式 [] {gouxuan}\n"
        "  2084 扩展模式 [] {null}"));
    EXPECT_EQ(build(9), QStringLiteral("2049 用户手册 [] {null}\n2053 快捷键速查 [] {null}\n2050 联系我们 [] {null}\n"
                                       "2051 关于产品 [] {null}\n2052 问题反馈 [] {null}"));
    EXPECT_EQ(build(10), QStringLiteral("1825 转码助手 [] {null}"));
    EXPECT_EQ(build(11), QStringLiteral("1857 性能面板 [] {null}\n1858 自动化测试 [] {null}\n"
                                        "1859 中控协议测试 [] {null}\n1860 QSPY [] {null}\n1861 实时日志 [] {null}\n"
                                        "1862 播放器测试 [] {null}"));
}

TEST_F(OvCaptionMenusTest, EditProgramAndUnknownKindsShowNothing)
{
    EXPECT_EQ(build(1), QStringLiteral("null"));
    EXPECT_EQ(build(12), QStringLiteral("null"));
    EXPECT_EQ(build(-1), QStringLiteral("null"));
    std::unique_ptr<OvDynamicMenu> program(manager.buildCaptionMenu(7, {}));
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->rootId(), 848);
    EXPECT_EQ(program->title(), QStringLiteral("AppMenu"));
    EXPECT_FALSE(program->hasEntriesToShow());
}

TEST_F(OvCaptionMenusTest, WindowMenuTakesTheWorkPageFunctionsAndTheLayoutEntries)
{
    struct LayoutServices : MenuTest::FakeServices
    {
        void appendWindowLayoutEntries(QMenu *menu) override { menu->addAction(QStringLiteral("布局")); }
    };
    manager.setServices(std::make_shared<LayoutServices>());
    OvMenuEntryFunctions page;
    QVector<int> pageRuns;
    page.visible = [](int id) { return id != 518; };
    page.marked = [](int id) { return id == 513; };
    page.fallback = [&](int id) { pageRuns << id; };
    std::unique_ptr<OvDynamicMenu> menu(manager.buildCaptionMenu(5, functions->functionsForKind(5, {}, page)));
    menu->refreshItems();
    EXPECT_EQ(dump(menu.get()), QStringLiteral(
        "521 输出窗口置顶 [Alt+9] {null}\n"
        "522 输出隐藏鼠标 [Ctrl+Alt+M] {null}\n"
        "---\n"
        "513 媒体库 [] {gouxuan}\n"
        "514 预案 [] {null}\n"
        "515 画布 [] {null}\n"
        "516 属性 [] {null}\n"
        "517 输出 [] {null}\n"
        "523 时间码 [] {null}\n"
        "524 视频制作 [] {null}\n"
        "525 背景音乐 [] {null}\n"
        "519 节目库 [] {null}\n"
        "520 时间线 [] {null}\n"
        "---\n"
        "-1 布局 [] {none}"));
    menu->actionOf(514)->trigger();
    EXPECT_EQ(pageRuns, QVector<int>({514}));
}

// The work page answers the time-line panel's entries: shown while it has
// the panel, enabled and marked as the panel says, run through the page.
TEST_F(OvCaptionMenusTest, TimeLineMenuPanelEntriesAnswerFromTheWorkPage)
{
    QVector<int> runs;
    OvMenuEntryFunctions page;
    page.visible = [](int id) { return id != 1564; };
    page.enabled = [](int id) { return id != 1560; };
    page.marked = [](int id) { return id == 1563; };
    page.fallback = [&runs](int id) { runs.append(id); };
    std::unique_ptr<OvDynamicMenu> menu(manager.buildCaptionMenu(6, page));
    emit menu->aboutToShow();
    ASSERT_NE(menu->actionOf(1559), nullptr);
    EXPECT_EQ(menu->actionOf(1564), nullptr) << "an entry the page does not show is left out";
    EXPECT_TRUE(menu->actionOf(1559)->isEnabled());
    EXPECT_FALSE(menu->actionOf(1560)->isEnabled());
    menu->actionOf(1559)->trigger();
    menu->actionOf(1563)->trigger();
    EXPECT_EQ(runs, QVector<int>({1559, 1563}));
}

TEST_F(OvCaptionMenusTest, TimeLineMenuOffersFollowLayersAndInstructions)
{
    config->setConfigValue(QStringLiteral("TimeLineFollow"), true);
    services->program = true;
    std::unique_ptr<OvDynamicMenu> menu(manager.buildCaptionMenu(6, {}));
    ASSERT_TRUE(menu->hasEntriesToShow());
    EXPECT_EQ(dump(menu.get()), QStringLiteral(
        "-1 游标跟随 [Ctrl+T] {gouxuan}\n"
        "---\n"
        "---\n"
        "-1 新建图层 [Ctrl+I] {null}\n"
        "-1 插入图层 [] {null}\n"
        "-1 插入指令 {null} D\n"
        "  -1 播放 [Ctrl+P] {none}\n"
        "  -1 暂停 [Ctrl+Shift+P] {none}\n"
        "  -1 停止 [] {none}\n"
        "  -1 跳转 [] {none}\n"
        "---\n"
        "1559 放大时间间隔 [] {null}\n"
        "1560 缩小时间间隔 [] {null}\n"
        "1561 播放/暂停 [] {null}\n"
        "1562 停止 [] {null}\n"
        "1563 折叠节目 [] {gouxuan}\n"
        "1564 弹出节目 [] {gouxuan}"));
    menu->actions()[0]->trigger();
    EXPECT_FALSE(config->getConfigBool(QStringLiteral("TimeLineFollow")));
    EXPECT_EQ(services->follow, QVector<bool>({false}));
    menu->actions()[3]->trigger();
    menu->actions()[4]->trigger();
    EXPECT_EQ(services->layersAdded, QVector<bool>({false, true}));

    services->layer = true;
    std::unique_ptr<OvDynamicMenu> withLayer(manager.buildCaptionMenu(6, {}));
    QMenu *instructions = withLayer->actions()[5]->menu();
    EXPECT_TRUE(withLayer->actions()[5]->isEnabled());
    instructions->actions()[1]->trigger();
    instructions->actions()[3]->trigger();
    EXPECT_EQ(services->instructions, QVector<int>({1, 0}));

    services->program = false;
    std::unique_ptr<OvDynamicMenu> noProgram(manager.buildCaptionMenu(6, {}));
    EXPECT_FALSE(noProgram->actions()[3]->isEnabled());
    EXPECT_FALSE(noProgram->actions()[4]->isEnabled());
    EXPECT_FALSE(noProgram->actions()[5]->isEnabled());
}

TEST_F(OvCaptionMenusTest, TitleBarFunctionsForTheListedConditions)
{
    // enabled
    EXPECT_FALSE(functions->enabled(264));
    EXPECT_FALSE(functions->enabled(2094));
    state.projectOpen = true;
    EXPECT_TRUE(functions->enabled(269));
    state.groupType = 4;
    EXPECT_TRUE(functions->enabled(1384));
    EXPECT_FALSE(functions->enabled(1438));
    state.groupType = 1;
    EXPECT_TRUE(functions->enabled(1438));
    EXPECT_FALSE(functions->enabled(1384));
    EXPECT_TRUE(functions->enabled(12345));
    // visible
    state.role = 4;
    EXPECT_FALSE(functions->visible(2384));
    state.role = 1;
    EXPECT_TRUE(functions->visible(2384));
    EXPECT_FALSE(functions->visible(1113));
    // marked
    config->setConfigValue(QStringLiteral("ShowFPS"), true);
    config->setConfigValue(QStringLiteral("enableBLN"), true);
    config->setConfigValue(QStringLiteral("PreplanEnhance"), true);
    EXPECT_TRUE(functions->marked(1114));
    EXPECT_TRUE(functions->marked(1030));
    EXPECT_TRUE(functions->marked(2375));
    state.relations = 8;
    EXPECT_TRUE(functions->marked(1112));
    EXPECT_FALSE(functions->marked(2310));
    EXPECT_TRUE(functions->marked(2084));
    EXPECT_FALSE(functions->marked(2083));
    EXPECT_FALSE(functions->marked(259));

    // Which functions each kind gets.
    auto f0 = functions->functionsForKind(0, [](int) {});
    EXPECT_TRUE(f0.enabled && f0.visible && f0.fallback);
    EXPECT_FALSE(f0.marked);
    auto f4 = functions->functionsForKind(4, [](int) {});
    EXPECT_FALSE(f4.marked || f4.fallback);
    auto f11 = functions->functionsForKind(11, [](int) {});
    EXPECT_TRUE(f11.marked);
    EXPECT_FALSE(f11.fallback);
}

TEST_F(OvCaptionMenusTest, ShowCaptionMenuOpensBelowTheButtonAndDeletesIt)
{
    QWidget button;
    button.setGeometry(40, 30, 60, 24);
    button.show();
    QPoint shownAt;
    QTimer::singleShot(50, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            shownAt = popup->pos();
            popup->close();
        }
    });
    manager.showCaptionMenu(10, functions->functionsForKind(10, {}), &button);
    EXPECT_EQ(shownAt, button.mapToGlobal(QPoint(0, 24)));
    manager.showCaptionMenu(1, {}, &button);  // nothing built, nothing shown
}
