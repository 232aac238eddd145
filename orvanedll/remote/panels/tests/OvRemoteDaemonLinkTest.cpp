// The remote windows on the real daemon link: the program's link end (the
// process-wide one the windows use) and a daemon's end on the link's own
// socket. A reboot from the row menu reaches the daemon with the target and
// the access password for its proof; the log browser opened from the row
// asks the daemon for the listing and shows the daemon's answer.
#include "remote/panels/OvLogInfomation.h"
#include "remote/panels/OvNetwrokStatusPanel.h"
#include "OvRemotePanelFakes.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "remote/OvPasswordManager.h"
#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"
#include "remote/daemonlink/OvRemoteLogInfo.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvWaitUntil.h"

#include <QTableWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace RemoteDaemonLinkTests {

using OvDaemonLib::OvDaemonOrvaneNetwork;
using OvRemotePanelTest::Stations;
using OvTest::turnEventsUntil;

// What the daemon's end received, as it posts it on the bus.
class DaemonSide : public QObject
{
public:
    explicit DaemonSide(OvDaemonOrvaneNetwork *end)
    {
        for (int id : {13001, 13007, 13015})
            OvMsgEngine::instance()->subscribe(this, id, end);
    }
    ~DaemonSide() override { OvMsgEngine::instance()->removeReceiver(this); }
    bool up = false;
    QList<std::tuple<int, OvDataPack>> commands;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (!any)
            return;
        if (const bool *state = any->valueAs<bool>())
            up = *state;
        else if (const auto *command = any->valueAs<std::tuple<int, OvDataPack>>())
            commands.append(*command);
    }
};

class RemoteDaemonLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        net.makeLocal();
        peer = net.addRecord(QStringLiteral("10.0.0.6"), OvStatusItemData::SourceRelation, 8);
        peer->daemonKey = QStringLiteral("10.0.0.6:Orvane Y4:40123");
        daemon.start();
        OvDaemonOrvaneNetwork::instance()->start();
        ASSERT_TRUE(turnEventsUntil([&] { return side.up && OvDaemonOrvaneNetwork::instance()->isConnected(); },
                                    10000));
        panel.timer()->stop();
        panel.refresh();
        QTreeWidgetItem *row = panel.rowOf(peer);
        ASSERT_NE(row, nullptr);
        panel.tabs()->setCurrentIndex(0);
        row->setSelected(true);
    }
    void TearDown() override
    {
        OvDaemonOrvaneNetwork::instance()->close();
        daemon.close();
    }

    Stations net;
    Stations::Record peer;
    OvDaemonOrvaneNetwork daemon{OvDaemonOrvaneNetwork::serverName()};
    DaemonSide side{&daemon};
    OvNetwrokStatusPanel panel;
};

TEST_F(RemoteDaemonLink, ARebootReachesTheDaemonWithItsTargetAndPassword)
{
    OvPasswordManager::shared()->setPassword(peer->key, QStringLiteral("stage door"));
    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("是"));
    panel.onRebootRemoteDevice();
    ASSERT_TRUE(turnEventsUntil([&] { return !side.commands.isEmpty(); }, 10000));
    EXPECT_EQ(std::get<0>(side.commands.first()), 13015);
    const OvDataPack pack = std::get<1>(side.commands.first());
    EXPECT_EQ(pack.value(QStringLiteral("connectName")).toString(), peer->daemonKey);
    EXPECT_EQ(pack.value(QStringLiteral("accessPassword")).toString(), QStringLiteral("stage door"));
}

TEST_F(RemoteDaemonLink, TheLogBrowserShowsTheListingTheDaemonAnswers)
{
    QStringList shown;
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *dialog) {
        auto *browser = dialog->findChild<OvLogInfomation *>();
        ASSERT_NE(browser, nullptr);
        // The browser asks once it is shown.
        ASSERT_TRUE(turnEventsUntil([&] { return !side.commands.isEmpty(); }, 10000));
        EXPECT_EQ(std::get<0>(side.commands.first()), 13007);
        EXPECT_EQ(std::get<1>(side.commands.first()).value(QStringLiteral("connectName")).toString(),
                  peer->daemonKey);
        OvDataPack root;
        root.setName(QStringLiteral("dir"));
        root.setValue(QStringLiteral("dirName"), QStringLiteral("Log"));
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        file.setValue(QStringLiteral("fileName"), QStringLiteral("Orvane.log"));
        file.setValue(QStringLiteral("fileSize"), qint64(2048));
        root.appendChild(file);
        OvDaemonLib::OvRemoteLogInfo answer;
        answer.connectName = peer->daemonKey;
        answer.listing = root;
        OvDataPack pack;
        answer.toPack(pack);
        daemon.sendCommand(13019, pack);
        turnEventsUntil([&] { return browser->table()->rowCount() == 1; }, 10000);
        for (int row = 0; row < browser->table()->rowCount(); ++row)
            shown << browser->table()->item(row, 0)->text() + QLatin1Char(' ') + browser->table()->item(row, 3)->text();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    panel.onViewRemoteLog();
    EXPECT_EQ(shown, QStringList{"Orvane.log 3KB"});
    EXPECT_EQ(answers.timedOut(), 0);
}

} // namespace RemoteDaemonLinkTests
