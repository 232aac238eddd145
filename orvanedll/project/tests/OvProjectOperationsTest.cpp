// The project and station operations of the facade: which peers receive the
// open project (over stations joined on 127.0.0.1 with the station secret),
// one synchronisation per waiting list, the save that tells masters and
// backups, the quit questions, and the backup that waits for a switch.
#include "project/OvProjectOperations.h"

#include "project/OvProject.h"
#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectOpening.h"
#include "project/OvProjectSync.h"

#include "dialogs/OvTipDlg.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvSwitchDetector.h"
#include "shell/OvRemoteOutputs.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvLoopbackProjectStations.h"
#include "support/OvLoopbackStation.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using OvTest::LoopbackStation;

const QByteArray stationSecret = "the operations' station secret";

using OvTest::turnEventsUntil;

void settle(int ms = 200)
{
    turnEventsUntil([] { return false; }, ms);
}

struct ProjectOperationsTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
        InvokerHelper::initOnLoad();
    }
    void SetUp() override
    {
        for (const char *key : {"AutoBackup", "Unattended", "SyncCommandEnable", "RT_AutoTesting"})
            settings()->setConfigValue(QLatin1String(key), false);
        settings()->setConfigValue(QStringLiteral("ExeName"), QStringLiteral("Orvane"));
        OvProjectOperations::peerSelectionBoundMs = 10000;
        // The synchronisations the selections post find stations that never
        // open the project: they time out soon, with the warning only logged.
        settings()->setConfigValue(QStringLiteral("Unattended"), true);
        OvProjectSync::openedWaitMs = 300;
    }
    void TearDown() override
    {
        if (manager.isProjectOpen())
            manager.closeProject();
        OvProjectSync::openedWaitMs = 120000;
    }
    static OvConfiger *settings() { return OvConfiger::instance(); }
    QString path(const QString &name) const { return folder.filePath(name); }

    // This station, installed as the project's station network, and its peers.
    void makeStations(int localRole, const std::vector<std::pair<const char *, int>> &peers)
    {
        local = std::make_unique<LoopbackStation>(QStringLiteral("here"), localRole, stationSecret);
        stations = std::make_unique<OvLoopbackProjectStations>(*local);
        for (const auto &peer : peers) {
            others.push_back(std::make_unique<LoopbackStation>(QLatin1String(peer.first), peer.second, stationSecret));
            ASSERT_TRUE(others.back()->join(*local));
        }
    }
    LoopbackStation &peer(const char *name)
    {
        for (auto &other : others)
            if (other->name() == QLatin1String(name))
                return *other;
        throw std::runtime_error(name);
    }

    QTemporaryDir folder;
    OvProjectManager manager;
    OvProjectOperations operations{&manager};
    std::unique_ptr<LoopbackStation> local;
    std::unique_ptr<OvLoopbackProjectStations> stations;
    std::vector<std::unique_ptr<LoopbackStation>> others;
};

QStringList selectionOf(QSignalSpy &spy)
{
    return spy.isEmpty() ? QStringList{"(none yet)"} : spy.takeFirst().at(0).toStringList();
}

} // namespace

TEST_F(ProjectOperationsTest, AMasterHandsTheProjectOnlyToConnectedBackupAndDisplayStations)
{
    makeStations(2, {{"control", 1}, {"master2", 2}, {"backup", 4}, {"slave", 8}, {"display", 16}});
    QSignalSpy selected(&operations, &OvProjectOperations::peersSelected);
    operations.syncProjectToPeers();
    EXPECT_TRUE(selected.isEmpty()) << "no project open: nothing is chosen";

    manager.createProject(path("show.y4"), QString());
    operations.syncProjectToPeers();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selectionOf(selected), QStringList({"backup", "display"}));
    EXPECT_EQ(operations.pendingSync(), QStringList({"backup", "display"}));
}

TEST_F(ProjectOperationsTest, AControlEndAsksEachMasterOnceWithoutWaitingAndMergesTheAnswers)
{
    OvProjectOperations::peerSelectionBoundMs = 1500;
    makeStations(1, {{"masterA", 2}, {"silent", 2}, {"display", 16}, {"backup", 4}, {"slave", 8}, {"far", 16}});
    stations->related = QStringList{"masterA", "silent"};
    peer("masterA").setHandler(OvProjectOperations::AskRelatedPeers,
                               [](const LoopbackStation::Request &) { return QVariant(QStringList{"display", "x"}); });
    peer("silent").unanswered = {OvProjectOperations::AskRelatedPeers};
    manager.createProject(path("show.y4"), QString());
    QSignalSpy selected(&operations, &OvProjectOperations::peersSelected);

    operations.syncProjectToPeers();
    EXPECT_TRUE(selected.isEmpty()) << "the selection returns before the masters answered";
    ASSERT_TRUE(turnEventsUntil([&] { return !selected.isEmpty(); }));
    EXPECT_EQ(selectionOf(selected), QStringList({"masterA", "silent", "display"}))
        << "masters are included; other stations only when a master names them";
    EXPECT_EQ(peer("masterA").handled.filter("10014"), QStringList{"10014 from here"});
    EXPECT_EQ(peer("silent").handled.filter("10014"), QStringList{"10014 from here"});
}

// The outputs this station shows on other machines, by their addresses.
struct ListedRemoteOutputs : OvRemoteOutputs
{
    explicit ListedRemoteOutputs(const QStringList &addresses)
    {
        for (const QString &address : addresses)
            outputs.append({address, QStringLiteral("LED wall")});
        install(this);
    }
    ~ListedRemoteOutputs() override { install(nullptr); }
    QList<OvRemoteOutput> remoteOutputs() const override { return outputs; }
    QList<OvRemoteOutput> outputs;
};

TEST_F(ProjectOperationsTest, AControlEndAlsoHandsTheProjectToTheMachinesThatShowItsRemoteOutputs)
{
    makeStations(1, {{"masterA", 2}, {"display", 16}});
    stations->related = QStringList{"masterA"};
    peer("masterA").setHandler(OvProjectOperations::AskRelatedPeers,
                               [](const LoopbackStation::Request &) { return QVariant(QStringList()); });
    manager.createProject(path("show.y4"), QString());
    QSignalSpy selected(&operations, &OvProjectOperations::peersSelected);
    const struct
    {
        QStringList outputAddresses;
        QStringList chosen;
    } cases[] = {{{"192.0.2.40"}, {"masterA"}}, {{"192.0.2.40", peer("display").localAddress()}, {"masterA", "display"}}};
    for (const auto &entry : cases) {
        ListedRemoteOutputs outputs(entry.outputAddresses);
        selected.clear();
        operations.syncProjectToPeers();
        ASSERT_TRUE(turnEventsUntil([&] { return !selected.isEmpty(); }));
        EXPECT_EQ(selectionOf(selected), entry.chosen) << entry.outputAddresses.join(",").toStdString();
        settle(400);
    }
}

TEST_F(ProjectOperationsTest, AControlEndWithoutAMasterSelectsNobody)
{
    makeStations(1, {{"display", 16}});
    stations->related = QStringList{"nobody"};
    manager.createProject(path("show.y4"), QString());
    QSignalSpy selected(&operations, &OvProjectOperations::peersSelected);
    operations.syncProjectToPeers();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(selectionOf(selected).isEmpty());
    EXPECT_TRUE(operations.pendingSync().isEmpty());
}

TEST_F(ProjectOperationsTest, TheSameListTwiceBeforeItRunsIsSentOnceAndAgainAfterwards)
{
    makeStations(2, {});
    manager.createProject(path("show.y4"), QString());
    OvBusRecorder bus{OvProjectSync::MsgSyncStarts};

    operations.sendProjectToPeers({"absent"});
    operations.sendProjectToPeers({"absent"});
    settle(1500);
    EXPECT_EQ(bus.ids.size(), 1);
    EXPECT_TRUE(operations.pendingSync().isEmpty());
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("SyncCommandEnable"))) << "restored after the run";
    operations.sendProjectToPeers({"absent"});
    settle(1500);
    EXPECT_EQ(bus.ids.size(), 2);
}

TEST_F(ProjectOperationsTest, ASaveTellsMastersAndBackupsAndAFileOfAnotherKindIsSavedAsACopy)
{
    settings()->setConfigValue(QStringLiteral("Unattended"), false);
    makeStations(2, {{"backup", 4}, {"display", 16}});
    manager.createProject(path("show.y4"), QString());
    operations.saveProject();
    ASSERT_TRUE(turnEventsUntil([&] { return !peer("backup").handled.isEmpty(); }));
    settle();
    EXPECT_EQ(peer("backup").handled, QStringList{"11010 from here"});
    EXPECT_TRUE(peer("display").handled.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path("show.y4")));

    manager.closeProject();
    manager.createProject(path("older.prj"), QString());
    peer("backup").handled.clear();
    operations.saveProjectNow();
    settle();
    EXPECT_TRUE(QFileInfo::exists(path("older.y4")));
    EXPECT_TRUE(peer("backup").handled.isEmpty()) << "a copy under a new name is not announced";
}

TEST_F(ProjectOperationsTest, QuittingAsksOnlyWhatTheStateNeeds)
{
    // Unattended: nothing is asked and the project is closed.
    manager.createProject(path("show.y4"), QString());
    OvDialogAutoAnswer answers;
    answers.setTimeout(3000);
    operations.requestQuit(false);
    EXPECT_FALSE(manager.isProjectOpen());
    EXPECT_EQ(answers.answered() + answers.timedOut(), 0);

    // A project with changes: only the save question; cancelling it keeps
    // the program and the project.
    settings()->setConfigValue(QStringLiteral("Unattended"), false);
    manager.createProject(path("changed.y4"), QString());
    ASSERT_TRUE(manager.isProjectModified());
    QStringList said;
    auto record = [&said](const char *button) {
        return [&said, button](QWidget *dialog) {
            QStringList texts;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                if (!label->text().isEmpty() && label->text() != dialog->windowTitle())
                    texts.append(label->text());
            const QString text = texts.join(QLatin1Char('/'));
            said.append(dialog->windowTitle() + QLatin1Char('|') + text);
            OvDialogAutoAnswer::click(dialog, QString::fromUtf8(button));
        };
    };
    answers.run(record("取消"));
    operations.requestQuit(false);
    EXPECT_EQ(said, QStringList{"保存工程|是否保存工程?"}) << said.join(';').toStdString();
    EXPECT_TRUE(manager.isProjectOpen());

    // Unchanged: the quit question, whose Cancel keeps everything.
    ASSERT_TRUE(manager.saveProject());
    said.clear();
    answers.run(record("取消"));
    operations.requestQuit(false);
    EXPECT_EQ(said, QStringList{"退出|确定退出?"});
    EXPECT_TRUE(manager.isProjectOpen());
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(ProjectOperationsTest, TheBackupWaitsForTheSwitchToEndAndWritesOnlyChanges)
{
    OvProjectOperations::backupRetryMs = 300;
    OvSwitchDetector *detector = OvSwitchDetector::instance();
    manager.createProject(path("show.y4"), QString());
    OvProject *project = manager.currentProject();
    const QString copy = project->backupFolder() + QLatin1Char('/') + OvProjectFile::crashCopyName;

    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgBlackBegin, true, false);
    ASSERT_FALSE(detector->isIdle());
    operations.backupProject(project->guid());
    settle(800);
    EXPECT_FALSE(QFileInfo::exists(copy)) << "no backup while the switch runs";

    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgBlackEnd, false, false);
    ASSERT_TRUE(detector->isIdle());
    ASSERT_TRUE(turnEventsUntil([&] { return QFileInfo::exists(copy); }, 5000)) << "tried again after the switch";
    QFile::remove(copy);
    operations.backupProject(project->guid());
    settle(500);
    EXPECT_FALSE(QFileInfo::exists(copy)) << "nothing changed: nothing written";
}

// A save asked while a switch runs waits for it to end and stores the stage
// as the switch left it.
TEST_F(ProjectOperationsTest, ASaveDuringASwitchWaitsForItsEnd)
{
    OvSwitchDetector *detector = OvSwitchDetector::instance();
    manager.createProject(path("switching.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    settings()->setConfigValue(QStringLiteral("Volume"), 11);
    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgBlackBegin, true, false);
    ASSERT_FALSE(detector->isIdle());
    // The switch ends a moment later, having changed what the project holds.
    QTimer::singleShot(300, [] {
        OvConfiger::instance()->setConfigValue(QStringLiteral("Volume"), 12);
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgBlackEnd, false, false);
    });
    EXPECT_TRUE(operations.saveProjectNow());
    EXPECT_TRUE(detector->isIdle());
    EXPECT_EQ(OvProjectManager::readProjectXml(path("switching.y4")).valueText(QStringLiteral("volume")),
              QStringLiteral("12"));
}

TEST_F(ProjectOperationsTest, AnOperationPostedWhileAnotherWaitsRunsAfterItNotInsideIt)
{
    manager.createProject(path("turns.y4"), QString());
    QStringList steps;
    // The first save's report waits with the event loop turning, as a save
    // waits for the stations and an opening for its programs.
    operations.saveProject([&steps](bool) {
        steps << QStringLiteral("first begins");
        settle(150);
        steps << QStringLiteral("first ends");
    });
    operations.saveProject([&steps](bool) { steps << QStringLiteral("second"); });
    ASSERT_TRUE(turnEventsUntil([&] { return steps.contains(QStringLiteral("second")); }));
    EXPECT_EQ(steps, (QStringList{"first begins", "first ends", "second"}));
    // Afterwards the operations run at once again.
    operations.saveProject([&steps](bool) { steps << QStringLiteral("third"); });
    ASSERT_TRUE(turnEventsUntil([&] { return steps.contains(QStringLiteral("third")); }));
}

TEST_F(ProjectOperationsTest, OpeningWithNoProjectOpenPostsTheOpeningButNoSynchronisation)
{
    makeStations(2, {{"display", 16}});
    manager.createProject(path("saved.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    manager.closeProject();
    QSignalSpy selected(&operations, &OvProjectOperations::peersSelected);

    operations.openProject(path("saved.y4"));
    EXPECT_FALSE(manager.isProjectOpen()) << "the opening runs after the current event";
    ASSERT_TRUE(turnEventsUntil([&] { return manager.isProjectOpen(); }));
    settle();
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_TRUE(peer("display").handled.isEmpty());

    // With a project open, the selection runs at once and its
    // synchronisation after the new project has opened.
    operations.openProject(path("saved.y4"));
    EXPECT_EQ(selected.size(), 1);
    ASSERT_TRUE(turnEventsUntil([&] { return peer("display").handled.contains("11002 from here"); }));
}

TEST_F(ProjectOperationsTest, AnUnattendedStationHandsTheProjectToADisplayWhoseClockFollows)
{
    makeStations(2, {{"display", 16}, {"backup", 4}});
    manager.createProject(path("show.y4"), QString());
    struct Case { bool unattended; const char *station; QStringList pending; };
    for (const Case &c : {Case{false, "display", {}}, Case{true, "backup", {}}, Case{true, "display", {"display"}}}) {
        settings()->setConfigValue(QStringLiteral("Unattended"), c.unattended);
        OvMsgEngine::instance()->sendMessage(OvProjectOperations::MsgClockSynced, QString::fromLatin1(c.station), false);
        EXPECT_EQ(operations.pendingSync(), c.pending) << c.station << " " << c.unattended;
    }
    ASSERT_TRUE(turnEventsUntil([&] { return peer("display").handled.contains("11002 from here"); }));
    EXPECT_TRUE(peer("backup").handled.filter("11002").isEmpty());
}

namespace ProjectSwitchTurns {

// A switch closes the open project in one turn of the event loop and loads
// the other in a later one; a save asked meanwhile waits for the switch.
TEST_F(ProjectOperationsTest, ASwitchClosesInOneTurnAndLoadsInALaterOneBeforeWhatWasAskedMeanwhile)
{
    manager.createProject(path("first.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    operations.createProject(path("second.y4"), QString());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(manager.isProjectOpen()) << "the first turn only closes";
    bool savedWhileOpen = false;
    operations.saveProject([&](bool saved) { savedWhileOpen = saved && manager.isProjectOpen(); });
    ASSERT_TRUE(turnEventsUntil([&] { return manager.isProjectOpen(); }));
    EXPECT_EQ(QFileInfo(manager.projectPath()).fileName(), QStringLiteral("second.y4"));
    ASSERT_TRUE(turnEventsUntil([&] { return savedWhileOpen; })) << "the save ran on the new project";
    EXPECT_TRUE(QFileInfo::exists(path("second.y4")));
}

// A project opened between the halves (by a peer, say) is saved and closed
// before the one asked for loads, as a later opening would leave it.
TEST_F(ProjectOperationsTest, AnOpeningFindingAProjectComeUpBetweenItsHalvesLeavesItFirst)
{
    manager.createProject(path("asked.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    manager.closeProject();
    const std::shared_ptr<OvProjectOpening> opening = manager.leaveForProjectFile(path("asked.y4"));
    ASSERT_TRUE(opening);
    manager.createProject(path("between.y4"), QString());
    ASSERT_TRUE(manager.isProjectOpen());
    ASSERT_TRUE(manager.finishOpening(*opening));
    EXPECT_EQ(QFileInfo(manager.projectPath()).fileName(), QStringLiteral("asked.y4"));
    EXPECT_TRUE(QFileInfo::exists(path("between.y4"))) << "the project between was saved as it was left";
}

// A quit decided between the halves of a switch (asked at once, so not
// queued behind it) opens nothing on the way out.
TEST_F(ProjectOperationsTest, AQuitBetweenTheHalvesOfASwitchOpensNothingMore)
{
    manager.createProject(path("leaving.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    operations.createProject(path("never.y4"), QString());
    QCoreApplication::sendPostedEvents();
    ASSERT_FALSE(manager.isProjectOpen());
    operations.requestQuit(false);
    settle(300);
    EXPECT_FALSE(manager.isProjectOpen());
    EXPECT_FALSE(QFileInfo::exists(path("never.y4")));
}

} // namespace ProjectSwitchTurns
