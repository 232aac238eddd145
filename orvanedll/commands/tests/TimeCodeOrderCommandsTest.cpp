// The time-code order commands on the time-code manager, with and without a
// panel: orders added, replaced and removed by GUID (the first of two), the
// order in use chosen by position (out of range for none) on a station
// without the panel too, and the pre-plan time code opened highlighted at
// its first entry of the order in use.
#include "OvCommandsTestSupport.h"

#include "commands/OvTimeCodeManager.h"
#include "commands/TimeCodeAddOrder.h"
#include "commands/TimeCodeCurrentTimeCodePreplanChange.h"
#include "commands/TimeCodeDeleteOrder.h"
#include "commands/TimeCodeSetCurrentUseOrder.h"
#include "commands/TimeCodeSetOrder.h"

#include <QSignalSpy>

namespace {

// The panel as the manager and the commands drive it: what it was asked.
struct RecordingTimecodePanel : OvTimecodeWidget
{
    void addPage(const TimeCodePreplansOrder__ &order) override { calls << "add " + order.name; }
    void removePage(int position) override { calls << QStringLiteral("remove %1").arg(position); }
    void setToolBoxItem(int position, const TimeCodePreplansOrder__ &order) override
    {
        calls << QStringLiteral("show %1 ").arg(position) + order.name;
    }
    void markInUse(int position) override { calls << QStringLiteral("mark %1").arg(position); }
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
        TimeCodePreplansOrder__ made{name, guid, {}};
        qint64 moment = 0;
        for (const QString &prePlan : prePlans)
            made.entries.append({prePlan, moment += 1000});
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
