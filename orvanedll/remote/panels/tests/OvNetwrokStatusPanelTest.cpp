// The status panel over a fixed set of records: which tree and which place
// a row takes, its words, tool tips and colour levels, rows that follow
// their records (dropped, moved, under their observer), the row menu, and
// the operations it runs: confirmations, the records handed to the daemon,
// a link that is down said in a message, wake-on-LAN through an injected
// sender, and system settings read from the station before the dialog
// opens (never for this machine, never opened without an answer).
#include "remote/panels/OvNetwrokStatusPanel.h"
#include "remote/panels/OvStatusLabel.h"
#include "remote/panels/OvStatusWords.h"
#include "remote/panels/OvWakeOnLan.h"
#include "OvRemotePanelFakes.h"

#include "remote/OvPasswordManager.h"
#include "remote/daemonlink/OvOperateApp.h"
#include "remote/daemonlink/OvStartApp.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvWindowServices.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvWaitUntil.h"
#include "ui/settings/OvGlobalSettingNewDlg.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace StatusPanelTests {

using OvRemotePanelTest::DaemonCommands;
using OvRemotePanelTest::Stations;
using Item = OvStatusItemData;
constexpr int all = Item::allStatusFlags;

class StatusPanel : public ::testing::Test
{
protected:
    void SetUp() override { local = net.makeLocal(); }

    std::unique_ptr<OvNetwrokStatusPanel> makePanel()
    {
        auto panel = std::make_unique<OvNetwrokStatusPanel>();
        panel->timer()->stop();
        return panel;
    }
    static QStringList addressesOf(QTreeWidget *tree, OvNetwrokStatusPanel &panel)
    {
        QStringList list;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            list << panel.itemOfRow(tree->topLevelItem(i))->address.toString();
        return list;
    }
    static QString text(OvNetwrokStatusPanel &panel, const Stations::Record &record, int column)
    {
        QLabel *label = OvNetwrokStatusPanel::label(panel.rowOf(record), column);
        return label ? label->text() : QStringLiteral("<none>");
    }
    static QStringList menuOf(OvNetwrokStatusPanel &panel, const Stations::Record &record, QStringList *disabled)
    {
        QMenu menu;
        panel.fillMenu(&menu, record);
        QStringList texts;
        for (QAction *action : menu.actions()) {
            texts << action->text();
            if (!action->isEnabled())
                disabled->append(action->text());
        }
        return texts;
    }
    void select(OvNetwrokStatusPanel &panel, const Stations::Record &record)
    {
        QTreeWidgetItem *row = panel.rowOf(record);
        ASSERT_NE(row, nullptr);
        panel.tabs()->setCurrentIndex(row->treeWidget() == panel.prejoinTree() ? 0 : 1);
        row->treeWidget()->clearSelection();
        row->setSelected(true);
    }

    Stations net;
    Stations::Record local;
    DaemonCommands daemon;
};

TEST_F(StatusPanel, RowsTakeTheirTreeAndPlace)
{
    const auto slave = net.addRecord(QStringLiteral("10.0.0.30"), Item::SourceRelation, 8);
    const auto backupHigh = net.addRecord(QStringLiteral("10.0.0.20"), Item::SourceRelation, 4);
    const auto backupLow = net.addRecord(QStringLiteral("10.0.0.9"), Item::SourceRelation, 4);
    const auto master = net.addRecord(QStringLiteral("10.0.0.40"), Item::SourceRelation, 2);
    const auto foundHigh = net.addRecord(QStringLiteral("10.0.1.200"), Item::SourceNetwork, 0);
    const auto foundLow = net.addRecord(QStringLiteral("10.0.1.3"), Item::SourceDaemon, 0);
    auto panel = makePanel();
    EXPECT_EQ(panel->rowCount(), 1);
    panel->refresh();

    EXPECT_EQ(addressesOf(panel->prejoinTree(), *panel),
              (QStringList{"10.0.0.1", "10.0.0.40", "10.0.0.9", "10.0.0.20", "10.0.0.30"}));
    EXPECT_EQ(addressesOf(panel->otherTree(), *panel), (QStringList{"10.0.1.3", "10.0.1.200"}));
    EXPECT_TRUE(panel->otherTree()->isColumnHidden(0));
    EXPECT_EQ(text(*panel, local, 0), QStringLiteral("本机"));
    EXPECT_EQ(text(*panel, slave, 0), QStringLiteral("从端"));
    EXPECT_EQ(text(*panel, master, 2), QStringLiteral("10.0.0.40"));
    EXPECT_EQ(text(*panel, master, 4), QStringLiteral("Orvane 4.1"));
    // A new row says "正常" until its first update.
    EXPECT_EQ(text(*panel, master, 5), QStringLiteral("正常"));
    EXPECT_EQ(panel->tabs()->tabText(0), QStringLiteral("多联机"));
    EXPECT_EQ(panel->tabs()->tabText(1), QStringLiteral("网内其他发现"));
    (void)backupHigh;
    (void)backupLow;
    (void)foundHigh;
    (void)foundLow;
}

TEST_F(StatusPanel, UpdatesShowWordsTipsAndLevels)
{
    const auto broken = net.addRecord(QStringLiteral("10.0.0.5"), Item::SourceRelation, 8, 0);
    broken->holderKey = QStringLiteral("10.0.0.77:Orvane");
    const auto held = net.addRecord(QStringLiteral("10.0.0.6"), Item::SourceRelation, 8, all & ~Item::NotHeldByOther);
    held->holderKey = QStringLiteral("10.0.0.77:Orvane");
    const auto busy = net.addRecord(QStringLiteral("10.0.0.7"), Item::SourceRelation, 8);
    busy->cpuUsage = 5;
    busy->memUsage = 60;
    busy->role = 0;
    const auto idle = net.addRecord(QStringLiteral("10.0.1.7"), Item::SourceNetwork, 0);
    auto panel = makePanel();
    panel->refresh();
    panel->refresh();

    EXPECT_EQ(text(*panel, broken, 5), QStringLiteral("网络异常"));
    QLabel *status = OvNetwrokStatusPanel::label(panel->rowOf(broken), 5);
    EXPECT_EQ(status->toolTip().split('\n').size(), 11);
    EXPECT_TRUE(status->toolTip().startsWith(QStringLiteral("网络异常\n未检测到程序和伺服器\n密码错误")));
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(OvNetwrokStatusPanel::label(panel->rowOf(broken), column)->property("dataStatus").toString(),
                  QStringLiteral("error"));
    EXPECT_EQ(panel->rowOf(broken)->data(0, OvNetwrokStatusPanel::flagsRole).toInt(), 0);
    EXPECT_EQ(static_cast<OvStatusLabel *>(OvNetwrokStatusPanel::label(panel->rowOf(broken), 2))->textColour(),
              OvStatusWords::levelColour(QStringLiteral("error")));
    EXPECT_EQ(text(*panel, held, 5), QStringLiteral("已被10.0.0.77连接"));
    EXPECT_EQ(text(*panel, busy, 5), QStringLiteral("正常(CPU:5% 内存:60%)"));
    EXPECT_EQ(text(*panel, busy, 3), QStringLiteral("—"));
    EXPECT_TRUE(OvNetwrokStatusPanel::label(panel->rowOf(busy), 5)->toolTip().isEmpty());
    EXPECT_EQ(text(*panel, idle, 5), QStringLiteral("空闲"));

    // A changed check changes the level and the stored bits.
    busy->statusFlags = all & ~Item::VersionMatch;
    panel->refresh();
    EXPECT_EQ(OvNetwrokStatusPanel::label(panel->rowOf(busy), 4)->property("dataStatus").toString(),
              QStringLiteral("warning"));
    EXPECT_EQ(OvNetwrokStatusPanel::label(panel->rowOf(busy), 1)->property("dataStatus").toString(),
              QStringLiteral("normal"));
    EXPECT_EQ(static_cast<OvStatusLabel *>(OvNetwrokStatusPanel::label(panel->rowOf(busy), 4))->textColour(),
              OvStatusWords::levelColour(QStringLiteral("warning")));
    EXPECT_NE(OvStatusWords::levelColour(QStringLiteral("warning")), OvStatusWords::levelColour(QStringLiteral("normal")));
    EXPECT_EQ(panel->rowOf(busy)->data(0, OvNetwrokStatusPanel::flagsRole).toInt(), busy->statusFlags);
}

TEST_F(StatusPanel, RowsFollowTheirRecords)
{
    const auto master = net.addRecord(QStringLiteral("10.0.0.40"), Item::SourceRelation, 2);
    const auto under = net.addRecord(QStringLiteral("10.0.0.41"), Item::SourceRelation, 8);
    under->observerKey = master->key;
    auto panel = makePanel();
    panel->refresh();
    ASSERT_NE(panel->rowOf(under), nullptr);
    EXPECT_EQ(panel->rowOf(under)->parent(), panel->rowOf(master));

    // The observer goes: its row and the rows under it go with it.
    net.statusItems.removeOne(master);
    panel->refresh();
    EXPECT_EQ(panel->rowOf(master), nullptr);
    EXPECT_EQ(panel->rowOf(under), nullptr);
    // It comes back: the row below waits for the observer's row.
    net.statusItems.prepend(master);
    panel->refresh();
    ASSERT_NE(panel->rowOf(master), nullptr);
    panel->refresh();
    ASSERT_NE(panel->rowOf(under), nullptr);
    EXPECT_EQ(panel->rowOf(under)->parent(), panel->rowOf(master));

    // A record that stops being a relation moves to the other tree, one
    // tick later.
    master->sourceFlags = Item::SourceNetwork;
    under->observerKey.clear();
    panel->refresh();
    EXPECT_EQ(panel->rowOf(master), nullptr);
    panel->refresh();
    ASSERT_NE(panel->rowOf(master), nullptr);
    EXPECT_EQ(panel->rowOf(master)->treeWidget(), panel->otherTree());
}

TEST_F(StatusPanel, MenusOfTheLocalAndABrokenMachine)
{
    const auto broken = net.addRecord(QStringLiteral("10.0.0.5"), Item::SourceRelation, 8, 0);
    const auto healthy = net.addRecord(QStringLiteral("10.0.0.6"), Item::SourceRelation, 8);
    auto panel = makePanel();
    panel->refresh();
    QStringList disabled;
    EXPECT_EQ(menuOf(*panel, local, &disabled), (QStringList{"参数设置", "查看日志", "录入访问密码"}));
    EXPECT_EQ(menuOf(*panel, broken, &disabled), (QStringList{"远程唤醒", "录入访问密码"}));
    EXPECT_TRUE(disabled.isEmpty());
    EXPECT_EQ(menuOf(*panel, healthy, &disabled).size(), 8);
    EXPECT_TRUE(disabled.isEmpty()) << disabled.join(',').toStdString();
}

TEST_F(StatusPanel, DaemonOperationsAskFirstAndCarryTheirRecords)
{
    const auto peer = net.addRecord(QStringLiteral("10.0.0.6"), Item::SourceRelation, 8);
    peer->daemonKey = QStringLiteral("10.0.0.6:OvDaemon");
    OvPasswordManager::shared()->setPassword(peer->key, QStringLiteral("stage door"));
    auto panel = makePanel();
    panel->refresh();
    select(*panel, peer);

    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("否"));
    panel->onRebootRemoteDevice();
    EXPECT_TRUE(daemon.sent.isEmpty());
    answers.clickButton(QStringLiteral("是"));
    panel->onRebootRemoteDevice();
    answers.clickButton(QStringLiteral("是"));
    panel->onShutdownRemoteDevice();
    answers.clickButton(QStringLiteral("是"));
    panel->onStopVNCServer();
    ASSERT_EQ(daemon.types(), (QList<int>{13015, 13016, 13018}));
    EXPECT_EQ(daemon.sent.at(0).pack.value(QStringLiteral("connectName")).toString(), peer->daemonKey);
    EXPECT_EQ(daemon.sent.at(0).pack.value(QStringLiteral("accessPassword")).toString(), QStringLiteral("stage door"));
    OvDaemonLib::OvOperateApp vnc;
    vnc.fromPack(daemon.sent.at(2).pack);
    EXPECT_EQ(vnc.appType, 3);
    EXPECT_EQ(vnc.appControl, 2);

    // The restart dialog starts on the target's work mode.
    answers.run([](QWidget *dialog) {
        auto *mode = dialog->findChild<QComboBox *>(QStringLiteral("cbxModel"));
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->currentIndex(), 2);
        mode->setCurrentIndex(1);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    panel->onRebootRemoteApp();
    ASSERT_EQ(daemon.sent.size(), 4);
    OvDaemonLib::OvStartApp start;
    start.fromPack(daemon.sent.at(3).pack);
    EXPECT_EQ(daemon.sent.at(3).type, 13014);
    EXPECT_EQ(start.appType, 1);
    EXPECT_EQ(start.appModel, 1);
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(StatusPanel, ALinkThatIsDownIsSaidNotTakenForDone)
{
    const auto peer = net.addRecord(QStringLiteral("10.0.0.6"), Item::SourceRelation, 8);
    auto panel = makePanel();
    panel->refresh();
    select(*panel, peer);
    daemon.linkUp = false;
    QString said;
    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("是"));
    answers.run([&said](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            said += label->text();
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    panel->onRebootRemoteDevice();
    EXPECT_TRUE(said.contains(QStringLiteral("本机伺服器未连接"))) << said.toStdString();
    EXPECT_EQ(answers.pending(), 0);
}

TEST_F(StatusPanel, WakeOnLanSendsOnlyASixGroupAddress)
{
    OvNetData node;
    node.address = QHostAddress(QStringLiteral("10.0.0.6"));
    node.identifier = QStringLiteral("Orvane");
    node.role = 8;
    node.extraText = QStringLiteral("00:1a:2b:3c:4d:5e");
    net.addNode(node, false);
    const auto peer = net.addRecord(QStringLiteral("10.0.0.6"), Item::SourceRelation, 8, 0);
    // Only the address part of this one's key names a known node.
    OvNetData display = node;
    display.address = QHostAddress(QStringLiteral("10.0.0.7"));
    display.role = 16;
    display.extraText = QStringLiteral("00:1a:2b:3c:4d:5f");
    net.addNode(display, false);
    const auto byAddress = net.addRecord(QStringLiteral("10.0.0.7"), Item::SourceRelation, 16, 0);
    const auto unknown = net.addRecord(QStringLiteral("10.0.0.8"), Item::SourceRelation, 8, 0);
    auto panel = makePanel();
    panel->refresh();
    QList<QByteArray> sent;
    panel->wakeOnLan().setSender([&sent](const QByteArray &datagram) {
        sent.append(datagram);
        return true;
    });

    select(*panel, peer);
    panel->onWarkupRemoteDevice();
    ASSERT_EQ(sent.size(), 1);
    const QByteArray packet = sent.first();
    ASSERT_EQ(packet.size(), 102);
    EXPECT_EQ(packet.left(6), QByteArray(6, char(0xFF)));
    EXPECT_EQ(packet.mid(6, 6).toHex(), QByteArray("001a2b3c4d5e"));
    EXPECT_EQ(packet.right(6).toHex(), QByteArray("001a2b3c4d5e"));
    select(*panel, byAddress);
    panel->onWarkupRemoteDevice();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().right(6).toHex(), QByteArray("001a2b3c4d5f"));

    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("确认"));
    select(*panel, unknown);
    panel->onWarkupRemoteDevice();
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(answers.answered(), 1);
}

TEST(OvWakeOnLan, PacketsOnlyForSixGroups)
{
    struct Case
    {
        const char *mac;
        bool packet;
    };
    const Case cases[] = {{"00:1a:2b:3c:4d:5e", true}, {"", false},         {"00:1a:2b:3c:4d", false},
                          {"00:1a:2b:3c:4d:5e:6f", false}, {"00:1a::3c:4d:5e", true}, {"001a2b3c4d5e", false}};
    for (const Case &c : cases)
        EXPECT_EQ(!OvWakeOnLan::magicPacket(QString::fromLatin1(c.mac)).isEmpty(), c.packet) << c.mac;
    // A group that does not read gives 0; only the low byte counts.
    EXPECT_EQ(OvWakeOnLan::magicPacket(QStringLiteral("zz:1ff:2b:3c:4d:5e")).mid(6, 6).toHex(),
              QByteArray("00ff2b3c4d5e"));
}

TEST_F(StatusPanel, LocalSettingsNeverAskTheNetwork)
{
    int localPages = 0;
    OvWindowServices::shared().showSystemSettings = [&localPages](int) { ++localPages; };
    auto panel = makePanel();
    select(*panel, local);
    panel->onConfigRemoteSetting();
    OvWindowServices::shared().showSystemSettings = nullptr;
    EXPECT_EQ(localPages, 1);
    EXPECT_TRUE(net.requests.isEmpty());
}

class RemoteSettings : public StatusPanel
{
protected:
    void SetUp() override
    {
        StatusPanel::SetUp();
        OvNetData node;
        node.address = QHostAddress(QStringLiteral("10.0.0.6"));
        node.identifier = QStringLiteral("Orvane");
        node.role = 8;
        net.addNode(node, true);
        peer = net.addRecord(QStringLiteral("10.0.0.6"), Item::SourceRelation, 8);
        peer->connectionName = node.peerKey();
    }
    // Answers each request once it is out: those of `type` with the answer,
    // any other (the settings pages ask more) as a station that is silent.
    void answerLater(int type, const QVariant &answer, bool answered)
    {
        answering.setInterval(5);
        QObject::connect(&answering, &QTimer::timeout, [this, type, answer, answered] {
            for (; answeredCount < net.requests.size(); ++answeredCount) {
                const auto &request = net.requests.at(answeredCount);
                if (request.done)
                    request.type == type ? request.done(answer, answered) : request.done(QVariant(), false);
            }
        });
        answering.start();
    }
    int requestOf(int type) const
    {
        for (int i = 0; i < net.requests.size(); ++i)
            if (net.requests.at(i).type == type)
                return i;
        return -1;
    }

    QTimer answering;
    int answeredCount = 0;
    Stations::Record peer;
};

TEST_F(RemoteSettings, AreReadFirstAndSentBackInModeOne)
{
    ASSERT_TRUE(OvWindowServices::shared().showStationSettings) << "the settings dialog is not linked";
    auto panel = makePanel();
    panel->refresh();
    select(*panel, peer);
    answerLater(10017, QVariantMap{{QStringLiteral("OrvaneDeviceRole"), 8}}, true);
    OvDialogAutoAnswer answers;
    bool remoteBody = false;
    answers.run([&remoteBody](QWidget *dialog) {
        auto *body = dialog->findChild<OvGlobalSettingNewDlg *>();
        remoteBody = body && !body->isLocal();
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    panel->onConfigRemoteSetting();
    EXPECT_TRUE(remoteBody);
    ASSERT_GE(net.requests.size(), 2);
    EXPECT_EQ(net.requests.at(0).type, 10017);
    EXPECT_EQ(net.requests.at(0).name, peer->connectionName);
    const int written = requestOf(11008);
    ASSERT_GT(written, 0);
    EXPECT_EQ(net.requests.at(written).name, peer->connectionName);
    const OvDataPack sent = OvDataPack::fromByteArray(net.requests.at(written).pack);
    EXPECT_EQ(sent.name(), QStringLiteral("SysSetting"));
    EXPECT_EQ(sent.runtimeValue(QStringLiteral("mode")).toInt(), 1);
}

TEST_F(RemoteSettings, WithoutAnAnswerNoDialogOpensAndNothingIsSent)
{
    auto panel = makePanel();
    panel->refresh();
    select(*panel, peer);
    answerLater(10017, QVariant(), false);
    OvDialogAutoAnswer answers;
    QString said;
    answers.run([&said](QWidget *dialog) {
        said = dialog->windowTitle();
        for (QLabel *label : dialog->findChildren<QLabel *>())
            said += label->text();
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    panel->onConfigRemoteSetting();
    EXPECT_TRUE(said.contains(QStringLiteral("没有回答"))) << said.toStdString();
    ASSERT_EQ(net.requests.size(), 1);
    EXPECT_EQ(net.requests.at(0).type, 10017);
    EXPECT_EQ(requestOf(11008), -1);
}

TEST(OvRemotePanelsRegistration, TheWindowContentsAreTheRemoteWindows)
{
    Stations net;
    net.makeLocal();
    std::unique_ptr<QWidget> panel(OvShellExtensions::shared().createContent(QStringLiteral("OvNetwrokStatusPanel"), nullptr));
    EXPECT_NE(qobject_cast<OvNetwrokStatusPanel *>(panel.get()), nullptr);
    std::unique_ptr<QWidget> tool(OvShellExtensions::shared().createContent(QStringLiteral("OvPerformanceTool"), nullptr));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->objectName(), QStringLiteral("OvPerformanceTool"));
}

} // namespace StatusPanelTests
