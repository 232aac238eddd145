// The command table: its 56 records with names, categories and sub-groups
// in order, its lookups, and what each setter asks of the user-operation
// facade and the bus against a real project, stages and pre-plan group.
#include "ExternalControlTestSupport.h"

#include "control/external/OvExternalControlDatas.h"
#include "control/external/OvPreplanGroupFollower.h"

#include "support/OvBusRecorder.h"

using namespace ExternalControlTest;

namespace {

struct Row
{
    int id;
    const char *name;
    int category;
    int subGroup;
};

// Every record in the table's order.
std::vector<Row> expectedRows()
{
    std::vector<Row> rows{
        {100001, "全局播放/暂停", 0, -1},
        {100002, "全局停止", 0, -1},
        {100003, "实时模式音量", 0, -1},
        {100004, "实时模式静音与恢复", 0, -1},
        {100005, "当前模式画布文件遍历", 0, -1},
        {100006, "当前模式画布选中文件播放/暂停", 0, -1},
        {100007, "预编辑到输出", 0, -1},
        {100008, "切换画布模式", 0, -1},
        {100009, "调用红键", 0, -1},
        {100010, "调用绿键", 0, -1},
        {100011, "调用黄键", 0, -1},
        {100012, "更新", 0, -1},
        {100013, "全局锁定/取消", 0, -1},
        {100014, "黑屏/取消", 0, -1},
        {100016, "开关", 1, 0},
        {100015, "频率", 1, 0},
        {100018, "开关", 1, 1},
        {100017, "频率", 1, 1},
        {100019, "开关", 1, 2},
        {100020, "频率", 1, 2},
        {100021, "上一组", 2, -1},
        {100022, "下一组", 2, -1},
        {100023, "上一个预案", 2, -1},
        {100024, "下一个预案", 2, -1},
    };
    static std::vector<std::string> numbers;
    numbers.clear();
    for (int n = 0; n < 32; ++n)
        numbers.push_back(std::to_string(n + 1));
    for (int n = 0; n < 32; ++n)
        rows.push_back({100025 + n, numbers[size_t(n)].c_str(), 2, -1});
    return rows;
}

} // namespace

TEST(ExternalControlDatas, HoldsTheFiftySixRecordsInOrderWithTheirNamesAndSetters)
{
    const OvExternalControlDatas *table = OvExternalControlDatas::instance();
    const std::vector<Row> rows = expectedRows();
    ASSERT_EQ(table->records().size(), 56);
    for (size_t index = 0; index < rows.size(); ++index) {
        const Row &row = rows[index];
        const auto &record = table->records().at(int(index));
        SCOPED_TRACE(row.id);
        EXPECT_EQ(record.id, row.id);
        EXPECT_EQ(record.category, row.category);
        EXPECT_EQ(record.subGroup, row.subGroup);
        EXPECT_EQ(table->commandName(row.id), QString::fromUtf8(row.name));
        EXPECT_EQ(table->categoryOf(row.id), row.category);
        EXPECT_TRUE(bool(table->setter(row.id)));
        EXPECT_TRUE(bool(table->getter(row.id)));
    }
}

TEST(ExternalControlDatas, LooksUpCategoriesGroupsAndIdsAndKnowsNothingOutsideTheTable)
{
    const OvExternalControlDatas *table = OvExternalControlDatas::instance();
    EXPECT_EQ(table->categories(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(table->categoryName(1), QStringLiteral("效果参数"));
    EXPECT_EQ(table->effectGroupName(2), QStringLiteral("自动抖动"));
    EXPECT_TRUE(table->categoryName(3).isEmpty());
    EXPECT_EQ(table->effectGroups(1), (QList<int>{0, 1, 2}));
    EXPECT_EQ(table->effectGroups(0), QList<int>{-1});
    EXPECT_TRUE(table->effectGroups(5).isEmpty());
    EXPECT_EQ(table->commandIds(1, 0), (QList<int>{100016, 100015}));
    EXPECT_EQ(table->commandIds(1, 2), (QList<int>{100019, 100020}));
    QList<int> calls;
    for (int id = 100021; id <= 100056; ++id)
        calls << id;
    EXPECT_EQ(table->commandIds(2, -1), calls);
    for (int id : {99999, 100000, 100057}) {
        EXPECT_TRUE(table->commandName(id).isEmpty()) << id;
        EXPECT_EQ(table->categoryOf(id), -1);
        EXPECT_FALSE(bool(table->setter(id)));
        EXPECT_FALSE(bool(table->getter(id)));
    }
}

class CommandSetters : public Fixture
{
protected:
    void set(int id, int value)
    {
        OvExternalControlDatas::instance()->setter(id)(ExternalControlID(id), value);
    }
    int get(int id) { return OvExternalControlDatas::instance()->getter(id)(ExternalControlID(id)); }
};

TEST_F(CommandSetters, AskTheFacadeForTheWorkModesStagesVolumeLockAndBlackOut)
{
    struct Case
    {
        int id;
        int value;
        bool realMode;
        const char *expected; // empty: nothing is posted
    };
    settings()->setConfigValue(QStringLiteral("Volume"), 30);
    const Case cases[] = {
        {100001, 0, true, "pause real"},  {100001, 7, true, "play real"},     {100001, 0, false, "pause preedit"},
        {100001, -3, false, "play preedit"}, {100002, 0, true, "stop real"}, {100002, 5, false, "stop preedit"},
        {100003, 30, true, ""},           {100003, 50, true, "volume 50"},            {100013, 1, true, "lock 1"},
        {100014, 1, true, "black switch"},      {100007, 1, true, ""},             {100007, 1, false, "type 1104"},
    };
    for (const Case &c : cases) {
        settings()->setConfigValue(QStringLiteral("RealMode"), c.realMode);
        takePosted();
        set(c.id, c.value);
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(takePosted(), expected.isEmpty() ? QStringList() : QStringList{expected})
            << c.id << " v=" << c.value << " real=" << c.realMode;
    }
}

TEST_F(CommandSetters, PlayPauseWithoutTheWorkModeStageDoesNothingAndItsGetterSaysSo)
{
    registry->listed = {&preedit};
    set(100001, 1);
    EXPECT_TRUE(takePosted().isEmpty());
    EXPECT_EQ(get(100001), -1);
    registry->listed = {&real, &preedit};
    EXPECT_EQ(get(100001), real.playState() == 0 ? 1 : 0);
}

TEST_F(CommandSetters, SwitchingTheCanvasModeTwiceComesBackToTheFirstMode)
{
    settings()->setConfigValue(QStringLiteral("RealMode"), true);
    set(100008, 0);
    turn();
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RealMode")));
    set(100008, 0);
    turn();
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RealMode")));
}

TEST_F(CommandSetters, GroupSteppingPostsTheRowAndStopsAtEitherEnd)
{
    OvMediaGroup *second = library.createGroup(createGuid(), QStringLiteral("二"), 8, prePlanRoot, -1, false, true);
    OvBusRecorder bus{1704};
    library.setActiveGroup(nullptr);
    set(100021, 0);
    set(100022, 0);
    turn();
    EXPECT_EQ(bus.ids, (QList<int>{1704, 1704})) << "row 0 without an active group";
    bus.ids.clear();
    library.setActiveGroup(second);
    const int last = second->indexInParent();
    ASSERT_EQ(last, prePlanRoot->childCount() - 1);
    set(100022, 0);
    turn();
    EXPECT_TRUE(bus.ids.isEmpty()) << "next on the last group";
    set(100021, 0);
    turn();
    ASSERT_EQ(bus.ids, QList<int>{1704});
    library.setActiveGroup(prePlanRoot->childAt(0) ? static_cast<OvMediaGroup *>(prePlanRoot->childAt(0)) : nullptr);
    bus.ids.clear();
    set(100021, 0);
    turn();
    EXPECT_TRUE(bus.ids.isEmpty()) << "previous on the first group";
}

TEST_F(CommandSetters, PreplanCallsOpenTheGroupsChildOnTheWorkModeStageAndNothingBeyondIt)
{
    QList<OvPrePlanMediaItem *> plans;
    for (const char *name : {"A", "B", "C", "D", "E"})
        plans << addPreplan(QString::fromLatin1(name));
    library.setActiveGroup(group);
    set(100025 + 1, 1);
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("open %1 on %2").arg(plans[1]->safeId(),
                                                                             CmdImpl::GlobalCtrl::RealStageGuid)});
    idleSwitches();
    turn();
    set(100056, 1);
    set(100025 + 5, 1);
    EXPECT_TRUE(takePosted().isEmpty()) << "calls 6 and 32 in a group of five";
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
    OvTest::turnEventsUntil([&] { return !facade->currentTask(); }, 5000);
    set(100025, 1);
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("open %1 on %2").arg(plans[0]->safeId(),
                                                                             CmdImpl::GlobalCtrl::PreeditStageGuid)});
}

TEST_F(CommandSetters, APreplanCallOnASubGroupOpensNothing)
{
    library.createGroup(createGuid(), QStringLiteral("子"), 8, group, -1, false, true);
    addPreplan(QStringLiteral("A"));
    library.setActiveGroup(group);
    set(100025, 1);
    EXPECT_TRUE(takePosted().isEmpty());
}

TEST_F(CommandSetters, GettersReadTheSettingsTheyReport)
{
    settings()->setConfigValue(QStringLiteral("Volume"), 42);
    settings()->setConfigValue(QStringLiteral("RT_Locked"), true);
    settings()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
    EXPECT_EQ(get(100003), 42);
    EXPECT_EQ(get(100013), 1);
    EXPECT_EQ(get(100014), 0);
    EXPECT_EQ(get(100015), -1) << "no current program";
    EXPECT_EQ(get(100006), -1) << "no selection";
    EXPECT_EQ(get(100030), -1);
}

TEST_F(CommandSetters, APreplanCallKeepsThePanelsGroupWhenAProgramFolderTookTheActiveGroup)
{
    OvPreplanGroupFollower::instance();
    OvPrePlanMediaItem *first = addPreplan(QStringLiteral("A"));
    OvMediaGroup *folder = library.createGroup(createGuid(), QStringLiteral("文件夹"), 1, nullptr, -1, false, true);
    library.setActiveGroup(group);
    OvMsgEngine::instance()->sendMessage(OvPreplanGroupFollower::GroupRowChangedMessage, group->indexInParent(), false);
    library.setActiveGroup(folder);
    EXPECT_EQ(OvPreplanGroupFollower::activePreplanGroup(), group);
    set(100025, 1);
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("open %1 on %2").arg(first->safeId(),
                                                                             CmdImpl::GlobalCtrl::RealStageGuid)});
}
