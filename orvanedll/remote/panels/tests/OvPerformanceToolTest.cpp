// The performance tool over a fixed station network: which stations get a
// page (higher role and a relation; on a control end its masters, what the
// masters relate to, asked without waiting, and the stations carrying
// outputs), pages that follow the network, the labels, which page
// refreshes, and paging by at most 100 pixels.
#include "remote/panels/OvPerformanceTool.h"
#include "OvRemotePanelFakes.h"

#include "ui/OvDebugInfoPanel.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace PerformanceToolTests {

using OvRemotePanelTest::Stations;

const QString slaveKey = QStringLiteral("10.0.0.8:Orvane");
const QString backupKey = QStringLiteral("10.0.0.4:Orvane");
const QString otherMasterKey = QStringLiteral("10.0.0.2:Orvane");
const QString displayKey = QStringLiteral("10.0.0.16");

class PerformanceTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        net.role = 2;
        net.local.address = QHostAddress(QStringLiteral("10.0.0.1"));
        net.local.identifier = QStringLiteral("Orvane");
        net.local.role = 2;
        net.addStation(QStringLiteral("10.0.0.8"), 8);
        net.addStation(QStringLiteral("10.0.0.4"), 4);
        net.addStation(QStringLiteral("10.0.0.2"), 2);
        net.addStation(QStringLiteral("10.0.0.16"), 16);
    }
    std::unique_ptr<OvPerformanceTool> makeTool()
    {
        auto tool = std::make_unique<OvPerformanceTool>();
        tool->timer()->stop();
        return tool;
    }
    Stations net;
};

TEST_F(PerformanceTool, AStationGetsAPageForAHigherRoleAndARelation)
{
    net.related = QStringList{slaveKey, otherMasterKey};
    auto tool = makeTool();
    EXPECT_EQ(tool->shownStations(), (QStringList{"Local", slaveKey}));
    EXPECT_EQ(tool->buttonOf("Local")->text(), QStringLiteral("本机(主端)"));
    EXPECT_EQ(tool->buttonOf(slaveKey)->text(), QStringLiteral("10.0.0.8(从端)"));
    OvDebugInfoPanel *local = tool->pageOf("Local");
    OvDebugInfoPanel *slave = tool->pageOf(slaveKey);
    ASSERT_TRUE(local && slave);
    EXPECT_EQ(slave->property("RequestCon").toString(), slaveKey);
    EXPECT_EQ(tool->stack()->currentWidget(), local);
    EXPECT_TRUE(local->timer()->isActive());
    EXPECT_FALSE(slave->timer()->isActive());

    // Choosing a station refreshes its page only; the page asks that
    // station for its counters.
    tool->buttonOf(slaveKey)->click();
    EXPECT_EQ(tool->stack()->currentWidget(), slave);
    EXPECT_TRUE(slave->timer()->isActive());
    EXPECT_FALSE(local->timer()->isActive());
    slave->refresh();
    ASSERT_FALSE(net.requests.isEmpty());
    EXPECT_EQ(net.requests.last().type, 10016);
    EXPECT_EQ(net.requests.last().name, slaveKey);
    // Refresh off stops the current page; choosing another leaves it idle.
    tool->findChild<QPushButton *>("btn_Refresh")->click();
    EXPECT_EQ(tool->findChild<QPushButton *>("btn_Refresh")->text(), QStringLiteral("开始刷新"));
    EXPECT_FALSE(slave->timer()->isActive());
    tool->buttonOf("Local")->click();
    EXPECT_FALSE(local->timer()->isActive());

    // The network changes: a new relation gets a page, a gone station loses its own.
    net.related = QStringList{backupKey};
    tool->refeshPanel();
    EXPECT_EQ(tool->shownStations(), (QStringList{"Local", backupKey}));
    EXPECT_EQ(tool->pageOf(slaveKey), nullptr);
    EXPECT_EQ(tool->stack()->count(), 2);
    net.connections.removeOne(backupKey);
    tool->refeshPanel();
    EXPECT_EQ(tool->shownStations(), QStringList{"Local"});
    // Without a network core only this machine's page exists.
    net.connections.append(backupKey);
    net.core = false;
    tool->refeshPanel();
    EXPECT_EQ(tool->shownStations(), QStringList{"Local"});
}

TEST_F(PerformanceTool, AControlEndAsksItsMastersWithoutWaiting)
{
    net.role = 1;
    net.local.role = 1;
    // Nothing related: only this machine.
    EXPECT_EQ(makeTool()->shownStations(), QStringList{"Local"});
    EXPECT_TRUE(net.requests.isEmpty());

    net.related = QStringList{otherMasterKey};
    net.outputs = {{QStringLiteral("10.0.0.16"), QStringLiteral("LED")}};
    auto tool = makeTool();
    // The master itself and the station with an output at once; the rest
    // once the master's answer is in.
    EXPECT_EQ(tool->shownStations(), (QStringList{"Local", otherMasterKey, displayKey}));
    ASSERT_EQ(net.requests.size(), 1);
    EXPECT_EQ(net.requests.at(0).type, 10014);
    EXPECT_EQ(net.requests.at(0).name, otherMasterKey);
    tool->refeshPanel();
    EXPECT_EQ(net.requests.size(), 1) << "a request that is out is not asked again";
    net.requests.at(0).done(QStringList{slaveKey}, true);
    tool->refeshPanel();
    // A page added later joins the end of the row.
    EXPECT_EQ(tool->shownStations(), (QStringList{"Local", otherMasterKey, displayKey, slaveKey}));
    EXPECT_EQ(net.requests.size(), 1) << "the answer is kept for a while";
    EXPECT_EQ(tool->buttonOf("Local")->text(), QStringLiteral("本机(控制端)"));
}

TEST_F(PerformanceTool, PagesTheButtonRowByAtMostAHundredPixels)
{
    for (int i = 0; i < 8; ++i) {
        const QString address = QStringLiteral("10.0.1.%1").arg(i + 10);
        net.addStation(address, 8);
        net.related.append(address + QStringLiteral(":Orvane"));
    }
    auto tool = makeTool();
    tool->resize(985, 528);
    tool->show();
    ASSERT_EQ(tool->shownStations().size(), 9);
    auto *container = tool->findChild<QFrame *>("frame_Container");
    const int overflow = 9 * OvPerformanceTool::buttonWidth - container->width();
    ASSERT_GT(overflow, 100);
    EXPECT_TRUE(tool->findChild<QPushButton *>("btn_Left")->isVisible());
    QList<int> positions;
    for (int i = 0; i < 30 && (positions.isEmpty() || positions.last() > -overflow); ++i) {
        tool->pageLeft();
        positions << tool->buttonRow()->x();
    }
    EXPECT_EQ(positions.first(), -100);
    EXPECT_EQ(positions.last(), -overflow);
    for (int i = 1; i < positions.size(); ++i)
        EXPECT_LE(positions.at(i - 1) - positions.at(i), 100);
    tool->pageLeft();
    EXPECT_EQ(tool->buttonRow()->x(), -overflow);
    tool->pageRight();
    EXPECT_EQ(tool->buttonRow()->x(), -overflow + 100);
    for (int i = 0; i < 30; ++i)
        tool->pageRight();
    EXPECT_EQ(tool->buttonRow()->x(), 0);
}

} // namespace PerformanceToolTests
