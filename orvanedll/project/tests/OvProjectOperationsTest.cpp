// The project and station operations of the facade: which peers receive the
// open project, one synchronisation per waiting list, the save that tells
// masters and backups, the quit questions, and the backup that waits for a
// switch. The cases with peers run on the real station core, on a network
// of machines that are network namespaces: the case itself runs again on the
// first machine as this station, each peer is a station process of its own
// on another machine (a display end is known by its address alone, so each
// needs a machine of its own), all with the station secret.
#include "project/OvProjectOperations.h"

#include "project/OvProject.h"
#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectOpening.h"
#include "project/OvProjectSync.h"
#include "project/OvSDNetworkProjectStations.h"

#include "dialogs/OvTipDlg.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvSwitchDetector.h"
#include "shell/OvRemoteOutputs.h"
#include "shell/OvRequestHandlerMap.h"
#include "shell/OvSDNetwork.h"
#include "support/OvBusRecorder.h"
#include "support/OvChildCaseRun.h"
#include "support/OvCorePeerProcess.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvStationLan.h"
#include "support/OvStationLines.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QByteArray stationSecret = "the operations' station secret";
// Each machine has its ports to itself: one discovery port for all.
constexpr quint16 kOperationsDiscoveryPort = 19397;
constexpr int kOperationsStationWaitMs = 60000;

// What the case's run on the network and a peer process are told: the
// machines ("namespace=address", comma-separated, this station's first);
// a peer's role, its folder, where this station is, what it answers when
// asked for its related stations ("|"-separated), and whether it keeps
// that answer back past the asker's bound.
constexpr const char *operationsLanVariable = "OV_OPERATIONS_LAN";
constexpr const char *operationsPeerRoleVariable = "OV_OPERATIONS_PEER_ROLE";
constexpr const char *operationsPeerFolderVariable = "OV_OPERATIONS_PEER_FOLDER";
constexpr const char *operationsPeerHereVariable = "OV_OPERATIONS_PEER_HERE";
constexpr const char *operationsPeerAnswerVariable = "OV_OPERATIONS_PEER_ANSWER";
constexpr const char *operationsPeerSilentVariable = "OV_OPERATIONS_PEER_SILENT";

using OvTest::turnEventsUntil;

void settle(int ms = 200)
{
    turnEventsUntil([] { return false; }, ms);
}

OvStationClient::Setup operationsStationSetup(const QString &identifier, const QStringList &peerAddresses)
{
    OvStationClient::Setup setup;
    setup.identifier = identifier;
    setup.options.discoveryPort = kOperationsDiscoveryPort;
    setup.options.secret = stationSecret;
    for (const QString &address : peerAddresses)
        setup.options.targets.append(OvClientOptions::Target(QHostAddress(address), kOperationsDiscoveryPort));
    return setup;
}

// The requests a peer's handlers ran, one id a line, kept in its folder.
QString operationsHandledFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("handled"));
}

void recordOperationsHandled(const QString &folder, int type)
{
    QFile file(operationsHandledFile(folder));
    if (file.open(QIODevice::Append))
        file.write(QByteArray::number(type) + '\n');
}

// A peer station process: it records the project requests that reach it
// and answers the question for its related stations.
int runOperationsPeer()
{
    const QString name = qEnvironmentVariable(OvTest::peerNameVariable);
    const QString folder = qEnvironmentVariable(operationsPeerFolderVariable);
    OvTest::setStationSettings(QStringLiteral("host-") + name, qEnvironmentVariableIntValue(operationsPeerRoleVariable));
    using Senders = OvRequestHandlerMap::Senders;
    const auto keep = [folder](int type) {
        return [folder, type](const OvDataPack &) {
            recordOperationsHandled(folder, type);
            return QVariant(true);
        };
    };
    const QStringList answer = qEnvironmentVariable(operationsPeerAnswerVariable).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    const bool silent = qEnvironmentVariableIsSet(operationsPeerSilentVariable);
    const bool registered =
        OvRequestHandlerMap::registerHandler(OvProjectOperations::AskRelatedPeers, Senders::HigherRank, "TestRelated",
                                             [folder, answer, silent](const OvDataPack &) {
                                                 recordOperationsHandled(folder, OvProjectOperations::AskRelatedPeers);
                                                 // Past the asker's bound, main thread and all.
                                                 if (silent)
                                                     QThread::msleep(4000);
                                                 return QVariant(answer);
                                             })
        && OvRequestHandlerMap::registerHandler(OvProjectOperations::SaveRequest, Senders::HigherRank, "TestSave",
                                                keep(OvProjectOperations::SaveRequest))
        && OvRequestHandlerMap::registerHandler(OvProjectSync::ProjectRequest, Senders::HigherRank, "TestProject",
                                                keep(OvProjectSync::ProjectRequest));
    if (!registered) {
        OvTest::say(QStringLiteral("the request ids are taken"));
        return 1;
    }
    OvTest::StationService station(operationsStationSetup(name, {qEnvironmentVariable(operationsPeerHereVariable)}));
    if (!station.start())
        return 1;
    OvTest::say(QStringLiteral("ready"));
    return OvTest::runLinesUntilQuit({});
}

// A machine of the network: its namespace and its address.
struct LanMachine
{
    QString space;
    QString address;
    QStringList wrapper() const { return {QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), space}; }
};

QList<LanMachine> machinesOfRun()
{
    QList<LanMachine> machines;
    for (const QString &entry : qEnvironmentVariable(operationsLanVariable).split(QLatin1Char(','), Qt::SkipEmptyParts))
        machines.append({entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1)});
    return machines;
}

// A peer station of a case, a process of its own on a machine of its own.
struct OperationsPeer
{
    QString name;
    int role = 8;
    LanMachine machine;
    QTemporaryDir folder;
    std::unique_ptr<OvTest::CorePeerProcess> process;

    // Its key: a display end is known by its address alone.
    QString key() const { return role == 16 ? machine.address : machine.address + QLatin1Char(':') + name; }
    QString address() const { return machine.address; }
    QStringList handled() const
    {
        QFile file(operationsHandledFile(folder.path()));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }
};

// This station's project stations: the service's, installed while they live.
struct InstalledProjectStations : OvSDNetworkProjectStations
{
    explicit InstalledProjectStations(OvSDNetwork &service) : OvSDNetworkProjectStations(service) { install(this); }
    ~InstalledProjectStations() override { install(nullptr); }
};

// A peer as a case names it: its name, its role, what it answers when
// asked for its related stations (peer names), whether it keeps that back.
struct PeerSpec
{
    const char *name;
    int role;
    QStringList answer = {};
    bool silent = false;
};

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
        stations.reset();
        local.reset();
        for (auto &other : others)
            if (other->process)
                other->process->process.write("quit\n");
        others.clear();
    }
    static OvConfiger *settings() { return OvConfiger::instance(); }
    QString path(const QString &name) const { return folder.filePath(name); }

    // In the test process: stands a network of `machines` and runs this very
    // case again on its first machine, where it does its work; `ranThere`
    // says so (the case then ends here). On the network it is false.
    void runOnStationNetwork(int machines, bool &ranThere)
    {
        ranThere = !qEnvironmentVariableIsSet(operationsLanVariable);
        if (!ranThere)
            return;
        OvTest::StationLan lan(machines);
        if (!lan.ready())
            GTEST_SKIP() << "no network namespaces here (needs root and ip)";
        QStringList entries;
        for (int i = 0; i < machines; ++i)
            entries << lan.wrapper(i).last() + QLatin1Char('=') + lan.address(i);
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(operationsLanVariable), entries.join(QLatin1Char(',')));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        const OvChildCaseResult run = runTestChild(
            QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(test->name()), env,
            lan.wrapper(0));
        EXPECT_TRUE(run.passed) << qPrintable(run.output);
    }

    // This station, in the role, on the real core, with its peers each on
    // a machine of its own; it relates with the peers named in `related`
    // (with all but control ends and masters when none are named, and with
    // none when `related` names only stations that are not there).
    void makeStations(int localRole, const std::vector<PeerSpec> &peers, const QStringList &related = {})
    {
        const QList<LanMachine> machines = machinesOfRun();
        ASSERT_GT(machines.size(), int(peers.size())) << "a machine for each peer";
        for (size_t i = 0; i < peers.size(); ++i) {
            others.push_back(std::make_unique<OperationsPeer>());
            others.back()->name = QLatin1String(peers[i].name);
            others.back()->role = peers[i].role;
            others.back()->machine = machines[int(i) + 1];
        }
        QStringList peerAddresses;
        for (size_t i = 0; i < peers.size(); ++i) {
            OperationsPeer &other = *others[i];
            QStringList answer;
            for (const QString &named : peers[i].answer)
                answer << (hasPeer(named) ? peer(named).key() : named);
            QMap<QString, QString> more{{operationsPeerRoleVariable, QString::number(other.role)},
                                        {operationsPeerFolderVariable, other.folder.path()},
                                        {operationsPeerHereVariable, machines[0].address},
                                        {operationsPeerAnswerVariable, answer.join(QLatin1Char('|'))}};
            if (peers[i].silent)
                more.insert(operationsPeerSilentVariable, QStringLiteral("1"));
            other.process = std::make_unique<OvTest::CorePeerProcess>(QStringLiteral("ProjectOperationsPeers.DISABLED_Peer"),
                                                                      other.name, kOperationsDiscoveryPort, kOperationsDiscoveryPort, more,
                                                                      other.machine.wrapper());
            peerAddresses << other.address();
        }
        for (auto &other : others)
            ASSERT_TRUE(other->process->ready()) << qPrintable(other->process->said());
        OvTest::setStationSettings(QStringLiteral("here"), localRole);
        local = std::make_unique<OvTest::StationService>(operationsStationSetup(QStringLiteral("here"), peerAddresses));
        ASSERT_TRUE(local->start());
        stations = std::make_unique<InstalledProjectStations>(local->service());
        QMap<int, QStringList> relatedByRole;
        for (auto &other : others)
            if (related.isEmpty() ? other->role > 2 : related.contains(other->name))
                relatedByRole[other->role] << other->key();
        int relatedRoles = 0;
        for (auto entry = relatedByRole.cbegin(); entry != relatedByRole.cend(); ++entry)
            relatedRoles |= entry.key();
        if (relatedRoles)
            local->service().autoBuildRelations(relatedRoles, true);
        for (auto entry = relatedByRole.cbegin(); entry != relatedByRole.cend(); ++entry)
            local->service().upgradeSettings(entry.key(), entry.value());
        ASSERT_TRUE(turnEventsUntil([&] { return missingStations(relatedByRole).isEmpty(); }, kOperationsStationWaitMs))
            << qPrintable(missingStations(relatedByRole).join(' '));
    }
    // The peers not yet connected, or not yet related when they should be.
    QStringList missingStations(const QMap<int, QStringList> &relatedByRole) const
    {
        QStringList missing;
        for (const auto &other : others)
            if (!local->service().connectionNames(other->role).contains(other->key())
                || (relatedByRole.value(other->role).contains(other->key())
                    && !local->service().relatedConnectionNames(other->role).contains(other->key())))
                missing << other->key();
        return missing;
    }
    bool hasPeer(const QString &name) const
    {
        for (const auto &other : others)
            if (other->name == name)
                return true;
        return false;
    }
    OperationsPeer &peer(const QString &name)
    {
        for (auto &other : others)
            if (other->name == name)
                return *other;
        throw std::runtime_error(qPrintable(name));
    }
    // The keys of the named peers, sorted: the core lists its connections in
    // an order of its own.
    QStringList keys(const QStringList &names)
    {
        QStringList result;
        for (const QString &name : names)
            result << peer(name).key();
        result.sort();
        return result;
    }

    QTemporaryDir folder;
    OvProjectManager manager;
    OvProjectOperations operations{&manager};
    std::unique_ptr<OvTest::StationService> local;
    std::unique_ptr<InstalledProjectStations> stations;
    std::vector<std::unique_ptr<OperationsPeer>> others;
};

// The stations of the first selection not yet looked at, sorted.
QStringList selectionOf(QSignalSpy &spy)
{
    QStringList selection = spy.isEmpty() ? QStringList{"(none yet)"} : spy.takeFirst().at(0).toStringList();
    selection.sort();
    return selection;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

TEST(ProjectOperationsPeers, DISABLED_Peer)
{
    if (!OvTest::isCorePeerProcess())
        GTEST_SKIP() << "started only as a peer station process";
    EXPECT_EQ(runOperationsPeer(), 0);
}

TEST_F(ProjectOperationsTest, AMasterHandsTheProjectOnlyToConnectedBackupAndDisplayStations)
{
    bool ranThere = false;
    runOnStationNetwork(6, ranThere);
    if (ranThere)
        return;
    makeStations(2, {{"control", 1}, {"master2", 2}, {"backup", 4}, {"slave", 8}, {"display", 16}});
    QSignalSpy selected(&operations, &OvProjectOperations::peersSelected);
    operations.syncProjectToPeers();
    EXPECT_TRUE(selected.isEmpty()) << "no project open: nothing is chosen";

    manager.createProject(path("show.y4"), QString());
    operations.syncProjectToPeers();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selectionOf(selected), keys({"backup", "display"}));
    EXPECT_EQ(sorted(operations.pendingSync()), keys({"backup", "display"}));
}

TEST_F(ProjectOperationsTest, AControlEndAsksEachMasterOnceWithoutWaitingAndMergesTheAnswers)
{
    bool ranThere = false;
    runOnStationNetwork(7, ranThere);
    if (ranThere)
        return;
    OvProjectOperations::peerSelectionBoundMs = 1500;
    makeStations(1,
                 {{"masterA", 2, {"display", "x"}},
                  {"silent", 2, {}, true},
                  {"display", 16},
                  {"backup", 4},
                  {"slave", 8},
                  {"far", 16}},
                 {"masterA", "silent"});
    manager.createProject(path("show.y4"), QString());
    QSignalSpy selected(&operations, &OvProjectOperations::peersSelected);

    operations.syncProjectToPeers();
    EXPECT_TRUE(selected.isEmpty()) << "the selection returns before the masters answered";
    ASSERT_TRUE(turnEventsUntil([&] { return !selected.isEmpty(); }));
    EXPECT_EQ(selectionOf(selected), keys({"masterA", "silent", "display"}))
        << "masters are included; other stations only when a master names them";
    EXPECT_EQ(peer("masterA").handled().filter("10014"), QStringList{"10014"});
    EXPECT_EQ(peer("silent").handled().filter("10014"), QStringList{"10014"});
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
    bool ranThere = false;
    runOnStationNetwork(3, ranThere);
    if (ranThere)
        return;
    makeStations(1, {{"masterA", 2}, {"display", 16}}, {"masterA"});
    manager.createProject(path("show.y4"), QString());
    QSignalSpy selected(&operations, &OvProjectOperations::peersSelected);
    const struct
    {
        QStringList outputAddresses;
        QStringList chosen;
    } cases[] = {{{"192.0.2.40"}, keys({"masterA"})},
                 {{"192.0.2.40", peer("display").address()}, keys({"masterA", "display"})}};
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
    bool ranThere = false;
    runOnStationNetwork(2, ranThere);
    if (ranThere)
        return;
    makeStations(1, {{"display", 16}}, {"nobody"});
    manager.createProject(path("show.y4"), QString());
    QSignalSpy selected(&operations, &OvProjectOperations::peersSelected);
    operations.syncProjectToPeers();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(selectionOf(selected).isEmpty());
    EXPECT_TRUE(operations.pendingSync().isEmpty());
}

TEST_F(ProjectOperationsTest, TheSameListTwiceBeforeItRunsIsSentOnceAndAgainAfterwards)
{
    bool ranThere = false;
    runOnStationNetwork(2, ranThere);
    if (ranThere)
        return;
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
    bool ranThere = false;
    runOnStationNetwork(3, ranThere);
    if (ranThere)
        return;
    settings()->setConfigValue(QStringLiteral("Unattended"), false);
    makeStations(2, {{"backup", 4}, {"display", 16}});
    manager.createProject(path("show.y4"), QString());
    operations.saveProject();
    ASSERT_TRUE(turnEventsUntil([&] { return !peer("backup").handled().isEmpty(); }, kOperationsStationWaitMs));
    settle();
    EXPECT_EQ(peer("backup").handled(), QStringList{"11010"});
    EXPECT_TRUE(peer("display").handled().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path("show.y4")));

    manager.closeProject();
    manager.createProject(path("older.prj"), QString());
    QFile::remove(operationsHandledFile(peer("backup").folder.path()));
    operations.saveProjectNow();
    settle();
    EXPECT_TRUE(QFileInfo::exists(path("older.y4")));
    EXPECT_TRUE(peer("backup").handled().isEmpty()) << "a copy under a new name is not announced";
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
    bool ranThere = false;
    runOnStationNetwork(2, ranThere);
    if (ranThere)
        return;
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
    EXPECT_TRUE(peer("display").handled().isEmpty());

    // With a project open, the selection runs at once and its
    // synchronisation after the new project has opened.
    operations.openProject(path("saved.y4"));
    EXPECT_EQ(selected.size(), 1);
    ASSERT_TRUE(turnEventsUntil([&] { return peer("display").handled().contains("11002"); }, kOperationsStationWaitMs));
}

TEST_F(ProjectOperationsTest, AnUnattendedStationHandsTheProjectToADisplayWhoseClockFollows)
{
    bool ranThere = false;
    runOnStationNetwork(3, ranThere);
    if (ranThere)
        return;
    makeStations(2, {{"display", 16}, {"backup", 4}});
    manager.createProject(path("show.y4"), QString());
    struct Case { bool unattended; const char *station; QStringList pending; };
    const QString display = peer("display").key();
    for (const Case &c : {Case{false, "display", {}}, Case{true, "backup", {}}, Case{true, "display", {display}}}) {
        settings()->setConfigValue(QStringLiteral("Unattended"), c.unattended);
        OvMsgEngine::instance()->sendMessage(OvProjectOperations::MsgClockSynced, peer(c.station).key(), false);
        EXPECT_EQ(operations.pendingSync(), c.pending) << c.station << " " << c.unattended;
    }
    ASSERT_TRUE(turnEventsUntil([&] { return peer("display").handled().contains("11002"); }, kOperationsStationWaitMs));
    EXPECT_TRUE(peer("backup").handled().filter("11002").isEmpty());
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
