// The time-code order commands on the time-code manager, with and without a
// panel: orders added, replaced and removed by GUID (the first of two), the
// order in use chosen by position (out of range for none) on a station
// without the panel too, and the pre-plan time code opened highlighted at
// its first entry of the order in use, with the programs then on the real
// stage; the provider's slot hands out the same manager.
#include "OvCommandsTestSupport.h"
#include "OvRegisteredStages.h"

#include "commands/OvTimeCodeManager.h"
#include "commands/TimeCodeAddOrder.h"
#include "commands/TimeCodeCurrentTimeCodePreplanChange.h"
#include "commands/TimeCodeDeleteOrder.h"
#include "commands/TimeCodeSetCurrentUseOrder.h"
#include "commands/TimeCodeSetOrder.h"
#include "commands/GlobalCtrlIds.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStages.h"
#include "project/OvProjectParts.h"
#include "shell/OrvaneDllProvider.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "safeobject/OvGuid.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

#include <QSignalSpy>

namespace {

// The panel as the manager and the commands drive it: what it was asked.
struct RecordingTimecodePanel : OvTimecodePanelHooks, OvTimecodeToolBoxHooks
{
    void addToolBoxItem(const TimeCodePreplansOrder__ &order) override { calls << "add " + order.name; }
    void removeItem(int position) override { calls << QStringLiteral("remove %1").arg(position); }
    void setToolBoxItem(int position, const TimeCodePreplansOrder__ &order) override
    {
        calls << QStringLiteral("show %1 ").arg(position) + order.name;
    }
    OvTimecodeToolBoxHooks *toolBox() override { return this; }
    void setUsefulIndex(int position) override { calls << QStringLiteral("mark %1").arg(position); }
    void setCurrentIndex(int position) override { calls << QStringLiteral("page %1").arg(position); }
    void highlightEntry(int order, int entry) override { calls << QStringLiteral("highlight %1 %2").arg(order).arg(entry); }
    QStringList calls;
};

struct TimeCodeOrderTest : CommandsTest::SettingsTest
{
    void SetUp() override
    {
        CommandsTest::SettingsTest::SetUp();
        manager()->clear();
        manager()->setPanel(nullptr);
    }
    void TearDown() override
    {
        manager()->clear();
        manager()->setPanel(nullptr);
    }
    static OvTimeCodeManager *manager() { return OvTimeCodeManager::instance(); }
    static TimeCodePreplansOrder__ order(const QString &name, const QString &guid, const QStringList &prePlans = {})
    {
        TimeCodePreplansOrder__ made(name, guid);
        quint8 second = 0;
        for (const QString &prePlan : prePlans)
            made.preplans.append(TimeCodePreplan__(prePlan, 0, 0, ++second, 0));
        return made;
    }
    static bool runAsPeer(const OvCMD::CommandPtr &sent)
    {
        return CommandsTest::runAsReceived(sent, {QStringLiteral("127.0.0.1"), 2, true});
    }
    static QStringList names()
    {
        QStringList all;
        for (const TimeCodePreplansOrder__ &kept : manager()->orders())
            all << kept.name;
        return all;
    }
};

} // namespace

TEST_F(TimeCodeOrderTest, OrdersTravelWholeAndAreMatchedByTheFirstOfTheirGuid)
{
    using namespace CmdImpl::TimeCodeCommand;
    RecordingTimecodePanel panel;
    manager()->setPanel(&panel);
    const TimeCodePreplansOrder__ first = order("开场", "{o1}", {"{p1}", "{p2}"});
    auto sent = std::make_shared<AddOrder>(first);
    const OvDataPack record = sent->args().childAt(sent->args().value("_key0").toInt());
    EXPECT_EQ(record.name(), "PrePlansOrder");
    EXPECT_EQ(record.childCount(), 2);
    EXPECT_EQ(record.childAt(1).value("resourceid").toString(), "{p2}");
    ASSERT_TRUE(runAsPeer(sent));
    ASSERT_TRUE(runAsPeer(std::make_shared<AddOrder>(order("重名", "{o1}"))));
    ASSERT_TRUE(runAsPeer(std::make_shared<AddOrder>(order("结尾", "{o3}"))));
    ASSERT_EQ(manager()->orders().size(), 3);
    EXPECT_EQ(manager()->orders().first(), first) << "entries and moments arrive whole";

    ASSERT_TRUE(runAsPeer(std::make_shared<SetOrder>(order("开场改", "{o1}", {"{p3}"}))));
    EXPECT_EQ(names(), (QStringList{"开场改", "重名", "结尾"}));
    ASSERT_TRUE(runAsPeer(std::make_shared<DeleteOrder>(QStringLiteral("{o1}"))));
    EXPECT_EQ(names(), (QStringList{"重名", "结尾"})) << "only the first of the two";
    ASSERT_TRUE(runAsPeer(std::make_shared<DeleteOrder>(QStringLiteral("{none}"))));
    EXPECT_EQ(names().size(), 2);
    EXPECT_EQ(panel.calls, (QStringList{"add 开场", "add 重名", "add 结尾", "show 0 开场改", "remove 0"}));
    EXPECT_FALSE(manager()->removeOrder(5));
}

TEST_F(TimeCodeOrderTest, TheOrderInUseIsSetWithoutAPanelAndOutOfRangeCountsAsNone)
{
    using namespace CmdImpl::TimeCodeCommand;
    manager()->appendOrder(order("一", "{a}"));
    manager()->appendOrder(order("二", "{b}"));
    QSignalSpy announced(manager(), &OvTimeCodeManager::usefulItemIndexChanged);
    ASSERT_TRUE(runAsPeer(std::make_shared<SetCurrentUseOrder>(1)));
    EXPECT_EQ(manager()->orderInUse(), 1) << "a station without the panel follows too";

    RecordingTimecodePanel panel;
    manager()->setPanel(&panel);
    ASSERT_TRUE(runAsPeer(std::make_shared<SetCurrentUseOrder>(1)));
    EXPECT_EQ(panel.calls, (QStringList{"mark 1", "page 1"})) << "the page is shown again";
    EXPECT_EQ(announced.count(), 1) << "no announcement for the order already in use";
    panel.calls.clear();
    ASSERT_TRUE(runAsPeer(std::make_shared<SetCurrentUseOrder>(7)));
    EXPECT_EQ(manager()->orderInUse(), -1);
    EXPECT_EQ(panel.calls, (QStringList{"mark -1", "highlight -1 -1"})) << "all cleared, the page stays";
    EXPECT_EQ(announced.count(), 2);
}

TEST_F(TimeCodeOrderTest, ThePrePlanTimeCodeOpenedIsHighlightedAtItsFirstEntry)
{
    using namespace CmdImpl::TimeCodeCommand;
    RecordingTimecodePanel panel;
    manager()->setPanel(&panel);
    manager()->appendOrder(order("一", "{a}", {"{p1}", "{p2}", "{p1}"}));
    QSignalSpy changed(manager(), &OvTimeCodeManager::currentTimeCodePreplanChanged);
    ASSERT_TRUE(runAsPeer(std::make_shared<CurrentTimeCodePreplanChange>(QStringLiteral("{p1}"))));
    EXPECT_EQ(changed.count(), 0) << "no order in use";

    manager()->setOrderInUse(0);
    ASSERT_TRUE(runAsPeer(std::make_shared<CurrentTimeCodePreplanChange>(QStringLiteral("{p1}"))));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), (QVariantList{0, 0}));
    ASSERT_TRUE(runAsPeer(std::make_shared<CurrentTimeCodePreplanChange>(QStringLiteral("{p2}"))));
    EXPECT_EQ(changed.at(1), (QVariantList{0, 1}));
    ASSERT_TRUE(runAsPeer(std::make_shared<CurrentTimeCodePreplanChange>(QStringLiteral("{p9}"))));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(panel.calls.contains("highlight 0 1"));
}

TEST_F(TimeCodeOrderTest, ANewSequenceTakesTheFirstFreeNumberAndAnIndexOutOfRangeGivesAnEmptyCopy)
{
    EXPECT_EQ(manager()->newOrderName(), QStringLiteral("预案序列1"));
    manager()->appendOrder(order("预案序列1", "{a}"));
    manager()->appendOrder(order("预案序列3", "{c}"));
    EXPECT_EQ(manager()->newOrderName(), QStringLiteral("预案序列2"));
    EXPECT_EQ(manager()->timeCodePreplansOrder(1).guid, QStringLiteral("{c}"));
    EXPECT_TRUE(manager()->timeCodePreplansOrder(2) == TimeCodePreplansOrder__());
    EXPECT_TRUE(manager()->timeCodePreplansOrder(-1) == TimeCodePreplansOrder__());
    manager()->setOrderInUse(1);
    EXPECT_FALSE(manager()->removeOrder(5));
    EXPECT_EQ(manager()->orders().size(), 2) << "an index out of range removes nothing";
    EXPECT_EQ(manager()->orderInUse(), 1);
}

namespace TimeCodeStageTest {

// A library with pre-plans and programs opened on the real stage, as the
// stage manager and the program manager of a station hold them.
struct TimeCodeStageFixture : TimeCodeOrderTest
{
    void SetUp() override
    {
        TimeCodeOrderTest::SetUp();
        OvSetStageRegistry(new OvHostStageRegistry([](const QString &id, const QString &name) {
            return OvCreateStage(&id, &name);
        }));
        programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
        library.makeDefaultGroups(false);
        group = new OvMediaGroup(createGuid(), QStringLiteral("预案"), 8);
        library.root()->addChild(group, -1, false);
    }
    void TearDown() override
    {
        for (OvProgramItem *program : programs->programs())
            program->close();
        programs->setRegistry(nullptr);
        OvSetStageRegistry(nullptr);
        TimeCodeOrderTest::TearDown();
    }
    QString prePlan(const QString &name)
    {
        const QString guid = createGuid();
        const OvDataPack stored = OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()});
        EXPECT_NE(OvPrePlanMediaItem::makeFromProgramPacks(guid, {stored}, name, 0, 0, group, false), nullptr);
        return guid;
    }
    OvProgramItem *openOnRealStage(const QString &name)
    {
        OvProgramItem *program = programs->createProgram(OvProgramItem::makeProgramPack(createGuid(), name, {}));
        OvStageItem *real = OvStageManager::instance()->stage(CmdImpl::GlobalCtrl::RealStageGuid);
        if (program && real)
            program->open(real, true);
        return program;
    }

    OvProgramManager *programs = OvProgramManager::instance();
    CommandsTest::RegisteredStages stages;
    OvMediaLibraryManager library;
    OvMediaGroup *group = nullptr;
};

TEST_F(TimeCodeStageFixture, TheProgramsOnTheRealStageAreNotedWithTheCurrentPrePlan)
{
    using namespace CmdImpl::TimeCodeCommand;
    const QString first = prePlan(QStringLiteral("第一"));
    const QString second = prePlan(QStringLiteral("第二"));
    manager()->appendOrder(order("一", "{a}", {first, second, "{gone}"}));
    manager()->setOrderInUse(0);
    OvProgramItem *shown = openOnRealStage(QStringLiteral("A"));
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(programs->realStagePrograms().size(), 1);

    ASSERT_TRUE(runAsPeer(std::make_shared<CurrentTimeCodePreplanChange>(first)));
    EXPECT_EQ(manager()->currentPreplan(), first);
    EXPECT_EQ(manager()->currentPrograms(), (QSet<const OvProgramItem *>{shown}));
    EXPECT_TRUE(manager()->realStageShowsCurrentPrograms());

    OvProgramItem *added = openOnRealStage(QStringLiteral("B"));
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(manager()->realStageShowsCurrentPrograms()) << "the stage changed since";

    ASSERT_TRUE(runAsPeer(std::make_shared<CurrentTimeCodePreplanChange>(QStringLiteral("{gone}"))));
    EXPECT_EQ(manager()->currentPreplan(), first) << "an entry without a pre-plan item notes nothing";
    EXPECT_EQ(manager()->currentPrograms().size(), 1);

    ASSERT_TRUE(runAsPeer(std::make_shared<CurrentTimeCodePreplanChange>(second)));
    EXPECT_EQ(manager()->currentPrograms(), (QSet<const OvProgramItem *>{shown, added}));
    EXPECT_TRUE(manager()->realStageShowsCurrentPrograms());

    shown->close();
    added->close();
    EXPECT_FALSE(manager()->realStageShowsCurrentPrograms()) << "an empty stage shows none of them";
    manager()->clear();
    EXPECT_TRUE(manager()->currentPrograms().isEmpty());
    EXPECT_TRUE(manager()->currentPreplan().isEmpty());
}

TEST_F(TimeCodeStageFixture, TheProvidersSlotHandsOutTheSameManager)
{
    EXPECT_EQ(OrvaneDllProvider::instance()->timeCodeManager(), manager());
}

} // namespace TimeCodeStageTest

namespace TimeCodeProjectTest {

OvDataPack entry(const QString &prePlan, qint64 moment)
{
    OvDataPack child;
    child.setName(QStringLiteral("PrePlan"));
    child.setValue(QStringLiteral("resourceid"), prePlan);
    child.setValue(QStringLiteral("moment"), moment);
    return child;
}

OvDataPack storedOrder(const QString &name, const QString &guid, const QList<OvDataPack> &entries)
{
    OvDataPack order;
    order.setName(QStringLiteral("PrePlansOrder"));
    order.setValue(QStringLiteral("name"), name);
    order.setValue(QStringLiteral("guid"), guid);
    for (const OvDataPack &made : entries)
        order.appendChild(made);
    return order;
}

// The project saves and loads the orders through its parts, as it does on
// every open and save.
TEST_F(TimeCodeOrderTest, TheProjectSavesTheOrdersTheCommandsMadeAndLoadsThemSorted)
{
    using namespace CmdImpl::TimeCodeCommand;
    OvProjectParts &parts = OvProjectParts::shared();
    ASSERT_TRUE(parts.isInstalled(QStringLiteral("TimeCode")));
    OvDataPack stored;
    stored.setName(QStringLiteral("TimeCode"));
    stored.appendChild(storedOrder("乙", "{b}", {entry("{p2}", 9000), entry("{p1}", 1000), entry("{p3}", 5000)}));
    stored.appendChild(storedOrder("无号", "", {}));
    OvDataPack stray;
    stray.setName(QStringLiteral("Other"));
    stored.appendChild(stray);
    stored.setRuntimeValue(QStringLiteral("runtime_curUseOrderGuid"), QStringLiteral("{b}"));
    QSignalSpy loaded(manager(), &OvTimeCodeManager::ordersLoaded);
    parts.load(QStringLiteral("TimeCode"), stored, false);

    ASSERT_EQ(names(), (QStringList{"乙", "无号"}));
    EXPECT_EQ(loaded.count(), 1);
    QStringList moments;
    for (const TimeCodePreplan__ &kept : manager()->orders().first().preplans)
        moments << kept.momentString();
    EXPECT_EQ(moments, (QStringList{"00:00:01:000", "00:00:05:000", "00:00:09:000"}))
        << "moments stored as milliseconds by earlier files are read once";
    EXPECT_FALSE(manager()->orders().at(1).guid.isEmpty()) << "an order without a GUID gets one";
    EXPECT_EQ(manager()->orderInUse(), 0) << "the order in use travels as a run-time value";

    ASSERT_TRUE(runAsPeer(std::make_shared<AddOrder>(order("新", "{n}", {"{p4}"}))));
    ASSERT_TRUE(runAsPeer(std::make_shared<SetCurrentUseOrder>(2)));
    const OvDataPack saved = parts.pack(QStringLiteral("TimeCode"));
    ASSERT_EQ(saved.childCount(), 3);
    EXPECT_EQ(saved.childAt(2).value("name").toString(), "新");
    EXPECT_EQ(saved.runtimeValue("runtime_curUseOrderGuid").toString(), "{n}");

    parts.clear(QStringLiteral("TimeCode"));
    EXPECT_TRUE(manager()->orders().isEmpty());
    EXPECT_EQ(manager()->orderInUse(), -1);
}

TEST_F(TimeCodeOrderTest, AStationThatOnlyKeptThePartSavesItAsLoadedAndAWrongPackClears)
{
    OvProjectParts &parts = OvProjectParts::shared();
    OvDataPack stored;
    stored.setName(QStringLiteral("TimeCode"));
    stored.appendChild(storedOrder("甲", "{a}", {entry("{p1}", 1000)}));
    parts.keep(QStringLiteral("TimeCode"), stored);
    EXPECT_EQ(parts.pack(QStringLiteral("TimeCode")).childCount(), 1) << "a display station keeps the orders";

    manager()->appendOrder(order("一", "{x}"));
    OvDataPack wrong;
    wrong.setName(QStringLiteral("Programs"));
    manager()->loadPack(wrong);
    EXPECT_TRUE(manager()->orders().isEmpty());
    EXPECT_TRUE(manager()->toPack().runtimeValue("runtime_curUseOrderGuid").toString().isEmpty())
        << "no orders, so no order in use is noted and the pack reads back as it was";
    manager()->appendOrder(order("二", "{y}"));
    EXPECT_EQ(manager()->toPack().runtimeValue("runtime_curUseOrderGuid").toString(), "{nullptr_guid}");
    parts.clear(QStringLiteral("TimeCode"));
}

TEST_F(TimeCodeOrderTest, TheDisplayStationsHostKeepsThePartAsLoadedAndTakesNoSequence)
{
    OvProjectParts &parts = OvProjectParts::shared();
    OvConfiger::instance()->setConfigValue(QStringLiteral("ExeName"), QStringLiteral("Display"));
    OvDataPack stored;
    stored.setName(QStringLiteral("TimeCode"));
    stored.appendChild(storedOrder("甲", "{a}", {entry("{p1}", 1000)}));
    parts.load(QStringLiteral("TimeCode"), stored, false);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("ExeName"));
    EXPECT_TRUE(manager()->orders().isEmpty()) << "no sequence to act on";
    const OvDataPack saved = parts.pack(QStringLiteral("TimeCode"));
    ASSERT_EQ(saved.childCount(), 1) << "saved as it was loaded";
    EXPECT_EQ(saved.childAt(0).value("guid").toString(), "{a}");
    parts.clear(QStringLiteral("TimeCode"));
}

} // namespace TimeCodeProjectTest
