// The sending side of a project synchronisation, this process as the
// master on the real station core, its peers station processes of their own
// (each with its own request table) on 127.0.0.1 with the station secret:
// the order of the requests, the pack that travels (file identities,
// published outputs, no password), the media files a station asks for
// arriving with the same content, the time-out warning, and one
// synchronisation at a time.
#include "project/OvFileTransferPage.h"
#include "project/OvProject.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectSync.h"
#include "project/OvProjectSyncPack.h"
#include "project/OvSDNetworkProjectStations.h"

#include "OvProjectTestSupport.h"
#include "OvSyncTestClips.h"

#include "network/OvStationClient.h"
#include "shell/OvRequestHandlerMap.h"
#include "shell/OvSDNetwork.h"
#include "support/OvBusRecorder.h"
#include "support/OvCorePeerProcess.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvLogCapture.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvStationLines.h"
#include "support/OvTestPaths.h"

#include "md5cache/OvMD5CacheManager.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

using SyncTest::md5sumOf;

// What a peer station process is told in its environment: its role, the
// folder it keeps what reaches it in, the sender paths it says it lacks
// ("|"-separated), whether it never opens a pack, and how long it keeps
// the master waiting for its missing files.
constexpr const char *peerRoleVariable = "OV_SYNC_PEER_ROLE";
constexpr const char *peerFolderVariable = "OV_SYNC_PEER_FOLDER";
constexpr const char *peerLacksVariable = "OV_SYNC_PEER_LACKS";
constexpr const char *peerClosedVariable = "OV_SYNC_PEER_NEVER_OPENS";
constexpr const char *peerSlowVariable = "OV_SYNC_PEER_MISSING_FILES_AFTER_MS";

// Where a peer keeps what reached it: the last pack of each request, the
// requests its handlers ran ("handled", one id a line) and the received
// files.
QString keptPack(const QString &folder, int type)
{
    return QDir(folder).filePath(QStringLiteral("pack-%1").arg(type));
}
QString receivedFolder(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("received"));
}

// The peer station's side: it records what reaches it and answers as a
// station that opened the pack would, from handlers of its own process's
// request table.
class SyncPeerStation
{
public:
    SyncPeerStation()
        : m_folder(qEnvironmentVariable(peerFolderVariable)),
          m_lacks(qEnvironmentVariable(peerLacksVariable).split(QLatin1Char('|'), Qt::SkipEmptyParts)),
          m_opens(!qEnvironmentVariableIsSet(peerClosedVariable)),
          m_missingFilesAfterMs(qEnvironmentVariableIntValue(peerSlowVariable))
    {
        QDir().mkpath(receivedFolder(m_folder));
    }

    bool registerHandlers()
    {
        using Senders = OvRequestHandlerMap::Senders;
        const auto keep = [this](int type) {
            return [this, type](const OvDataPack &pack) {
                handled(type);
                // The bytes keep the run-time values (the syncid) too.
                const QByteArray bytes = OvDataPack::toByteArray(pack);
                QFile file(keptPack(m_folder, type));
                if (file.open(QIODevice::WriteOnly))
                    file.write(bytes);
                if (type == OvProjectSync::ProjectRequest)
                    OvDataPack::tryFromByteArray(bytes, m_project);
                return QVariant(true);
            };
        };
        return OvRequestHandlerMap::registerHandler(OvProjectSync::ProjectRequest, Senders::HigherRank, "TestProject",
                                                    keep(OvProjectSync::ProjectRequest))
               && OvRequestHandlerMap::registerHandler(OvProjectSync::SettingsRequest, Senders::HigherRank,
                                                       "TestSettings", keep(OvProjectSync::SettingsRequest))
               && OvRequestHandlerMap::registerHandler(OvProjectSync::SyncIdRequest, Senders::HigherRank, "TestSyncId",
                                                       [this](const OvDataPack &question) { return opened(question); })
               && OvRequestHandlerMap::registerHandler(OvProjectSync::MissingFilesRequest, Senders::HigherRank,
                                                       "TestMissingFiles", [this](const OvDataPack &) {
                                                           handled(OvProjectSync::MissingFilesRequest);
                                                           // A station that hangs for a while, main thread and all.
                                                           if (m_missingFilesAfterMs > 0)
                                                               QThread::msleep(ulong(m_missingFilesAfterMs));
                                                           return QVariant(m_lacks);
                                                       });
    }
    // Received files go into the folder under their own names.
    void steerTransfers(OvStationClient &core) const
    {
        OvTransferPolicy policy =
            OvTransferPolicy::station([&core](const OvRequestConnection &sender) { return core.acceptsFilesFrom(sender); });
        const QString into = receivedFolder(m_folder);
        policy.localPath = [into](const QString &path, const OvMD5CacheEntry &) {
            return QDir(into).filePath(QFileInfo(path).fileName());
        };
        core.setTransferPolicy(policy);
    }

private:
    void handled(int type) const
    {
        QFile file(QDir(m_folder).filePath(QStringLiteral("handled")));
        if (file.open(QIODevice::Append))
            file.write(QByteArray::number(type) + '\n');
    }
    QVariant opened(const OvDataPack &question) const
    {
        handled(OvProjectSync::SyncIdRequest);
        const QString syncId = question.value(OvDataPack::positionalKey(0)).toString();
        return m_opens && m_project.isValid() && !syncId.isEmpty()
               && syncId == OvProjectSyncPack::syncIdOf(m_project.childAt(OvProjectSyncPack::RootChild));
    }

    QString m_folder;
    QStringList m_lacks;
    bool m_opens;
    int m_missingFilesAfterMs;
    OvDataPack m_project = OvDataPack::nullHandle();
};

int runSyncPeer()
{
    const QString name = qEnvironmentVariable(OvTest::peerNameVariable);
    OvTest::setStationSettings(QStringLiteral("host-") + name, qEnvironmentVariableIntValue(peerRoleVariable));
    SyncPeerStation peer;
    if (!peer.registerHandlers()) {
        OvTest::say(QStringLiteral("the request ids are taken"));
        return 1;
    }
    OvTest::StationService station(
        OvTest::loopbackStationSetup(name, quint16(qEnvironmentVariableIntValue(OvTest::peerPortVariable)),
                                     {quint16(qEnvironmentVariableIntValue(OvTest::masterPortVariable))},
                                     qgetenv(OvTest::peerSecretVariable)),
        [&peer](OvStationClient &core) { peer.steerTransfers(core); });
    if (!station.start())
        return 1;
    OvTest::say(QStringLiteral("ready"));
    return OvTest::runLinesUntilQuit({});
}

// A peer station of the test, a process of its own, and what reached it.
struct Peer
{
    QString name;
    int role = 8;
    QByteArray secret = SyncTest::stationSecret;
    QStringList lacks;
    bool opens = true;
    int missingFilesAfterMs = 0;
    QTemporaryDir folder;
    std::unique_ptr<OvTest::CorePeerProcess> process;

    // Its key: a display end is known by its address alone.
    QString key() const { return role == 16 ? QStringLiteral("127.0.0.1") : OvTest::stationKey(name); }
    OvDataPack pack(int type) const
    {
        QFile file(keptPack(folder.path(), type));
        OvDataPack pack = OvDataPack::nullHandle();
        if (file.open(QIODevice::ReadOnly))
            OvDataPack::tryFromByteArray(file.readAll(), pack);
        return pack;
    }
    OvDataPack project() const { return pack(OvProjectSync::ProjectRequest); }
    OvDataPack settings() const { return pack(OvProjectSync::SettingsRequest); }
    QStringList handled() const
    {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("handled")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }
    QStringList receivedFiles() const { return QDir(receivedFolder(folder.path())).entryList(QDir::Files); }
    QString receivedCopy(const QString &file) const
    {
        return QDir(receivedFolder(folder.path())).filePath(QFileInfo(file).fileName());
    }
};

// The master's project stations: the service's, telling what this station
// sent, in order ("type to peer" and "files to peer: n"); `duringOpenedWait`
// runs once the master waits for its first answer to whether the pack was
// opened.
class TellingProjectStations : public OvSDNetworkProjectStations
{
public:
    explicit TellingProjectStations(OvSDNetwork &service) : OvSDNetworkProjectStations(service) { install(this); }
    ~TellingProjectStations() override { install(nullptr); }

    bool sendRequest(const QString &peer, int type, const OvDataPack &pack, bool wait, int waitMs,
                     Reply done) override
    {
        sent.append(QStringLiteral("%1 to %2").arg(type).arg(peer));
        if (type == OvProjectSync::SyncIdRequest && duringOpenedWait)
            QTimer::singleShot(0, std::exchange(duringOpenedWait, {}));
        return OvSDNetworkProjectStations::sendRequest(peer, type, pack, wait, waitMs, std::move(done));
    }
    void sendFiles(const QString &peer, const QStringList &paths) override
    {
        sent.append(QStringLiteral("files to %1: %2").arg(peer).arg(paths.size()));
        OvSDNetworkProjectStations::sendFiles(peer, paths);
    }

    QStringList sent;
    std::function<void()> duringOpenedWait;
};

// Answers the update dialog with its one button once its page says the
// transfers are through (or after `doneWithinMs`), recording
// "title|button text|page width".
void answerUpdateDialog(OvDialogAutoAnswer &answers, QStringList &said, int doneWithinMs = 60000)
{
    answers.run([&said, doneWithinMs](QWidget *dialog) {
        auto *page = dialog->findChild<OvFileTransferPage *>();
        QAbstractButton *button = OvDialogAutoAnswer::findButton(dialog, QStringLiteral("取消"));
        if (!button)
            button = OvDialogAutoAnswer::findButton(dialog, QStringLiteral("完成"));
        if (!page || !button) {
            said.append(QStringLiteral("no update page"));
            return;
        }
        SyncTest::turnEventsUntil([button] { return button->text() == QStringLiteral("完成"); }, doneWithinMs);
        said.append(QStringLiteral("%1|%2|%3").arg(dialog->windowTitle(), button->text()).arg(page->width()));
        // For people: how the dialog looks at that moment.
        dialog->grab().save(OvTest::buildDir() + QStringLiteral("/project-update-dialog-%1.png").arg(button->text() == QStringLiteral("完成") ? "done" : "open"));
        button->click();
    });
}

class ProjectSyncTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        settings()->registerItem(QStringLiteral("SyncTestLevel"), 7, 0x8 | 0x10);
        settings()->registerItem(QStringLiteral("SyncTestSecret"), QStringLiteral("hidden"), 0x8);
        settings()->setSecret(QStringLiteral("SyncTestSecret"));
        settings()->setConfigValue(QStringLiteral("SyncTestLevel"), 7);
        settings()->setConfigValue(QStringLiteral("RealMode"), 1);
        OvProjectSync::openedWaitMs = 20000;
        clips = SyncTest::clips();
        ASSERT_EQ(clips.size(), 5) << "ffmpeg made the clips";
        OvDataPack medialibs;
        medialibs.setName(QStringLiteral("Medialibs"));
        OvDataPack group;
        group.setName(QStringLiteral("group"));
        for (const QString &clip : clips) {
            OvDataPack file;
            file.setName(QStringLiteral("file"));
            file.setValue(QStringLiteral("type"), 1);
            file.setValue(QStringLiteral("path"), clip);
            group.appendChild(file);
        }
        medialibs.appendChild(group);
        const OvDataPack layout = SyncTest::outputLayout({"", "127.0.0.1:5000", "192.0.2.7:5000"});
        content = {RecordingPart{QStringLiteral("Medialibs"), medialibs, &loads},
                   RecordingPart{QStringLiteral("MonitorLayout"), layout, &loads}};
    }
    // The media library and the outputs of the project; installed after the
    // manager, which installs the library's own part when it is made.
    void installContent()
    {
        for (RecordingPart &part : content)
            part.install();
    }
    void TearDown() override
    {
        OvProjectParts::shared().install(QStringLiteral("Medialibs"), {});
        OvProjectParts::shared().install(QStringLiteral("MonitorLayout"), {});
        ProjectTest::TearDown();
    }

    // Starts the peers' processes, then this station's core, which relates
    // on its own with the peers that prove the station secret.
    bool startStations(std::initializer_list<Peer *> peers)
    {
        const QList<quint16> ports = OvTest::freeUdpPorts(int(peers.size()) + 1);
        QList<quint16> peerPorts;
        for (Peer *peer : peers) {
            QMap<QString, QString> more{{peerRoleVariable, QString::number(peer->role)},
                                        {peerFolderVariable, peer->folder.path()},
                                        {peerLacksVariable, peer->lacks.join(QLatin1Char('|'))},
                                        {OvTest::peerSecretVariable, QString::fromLatin1(peer->secret)}};
            if (!peer->opens)
                more.insert(peerClosedVariable, QStringLiteral("1"));
            if (peer->missingFilesAfterMs > 0)
                more.insert(peerSlowVariable, QString::number(peer->missingFilesAfterMs));
            peerPorts << ports[peerPorts.size() + 1];
            peer->process = std::make_unique<OvTest::CorePeerProcess>(QStringLiteral("ProjectSyncPeers.DISABLED_Peer"),
                                                                      peer->name, peerPorts.last(), ports[0], more);
        }
        for (Peer *peer : peers)
            if (!peer->process->ready()) {
                ADD_FAILURE() << qPrintable(peer->process->said());
                return false;
            }
        OvTest::setStationSettings(QStringLiteral("master"), 2);
        master = std::make_unique<OvTest::StationService>(
            OvTest::loopbackStationSetup(QStringLiteral("master"), ports[0], peerPorts, SyncTest::stationSecret));
        if (!master->start())
            return false;
        stations = std::make_unique<TellingProjectStations>(master->service());
        QMap<int, QStringList> keysByRole;
        int proven = 0;
        for (Peer *peer : peers) {
            keysByRole[peer->role] << peer->key();
            proven += peer->secret == SyncTest::stationSecret ? 1 : 0;
        }
        master->service().autoBuildRelations(8 | 16, true);
        for (auto entry = keysByRole.cbegin(); entry != keysByRole.cend(); ++entry)
            master->service().upgradeSettings(entry.key(), entry.value());
        return SyncTest::turnEventsUntil([&] { return master->service().relatedCount(8 | 16) >= proven; }, 60000);
    }
    QStringList sent() const { return stations ? stations->sent : QStringList(); }

    QStringList clips;
    std::vector<RecordingPart> content;
    std::unique_ptr<OvTest::StationService> master;
    std::unique_ptr<TellingProjectStations> stations;
};

} // namespace

TEST(ProjectSyncPeers, DISABLED_Peer)
{
    if (!OvTest::isCorePeerProcess())
        GTEST_SKIP() << "started only as a peer station process";
    EXPECT_EQ(runSyncPeer(), 0);
}

TEST_F(ProjectSyncTest, TheProjectReachesEveryStationThenTheFilesEachOneLacks)
{
    OvProjectManager manager;
    installContent();
    manager.createProject(path("show.y4"), QString());
    ASSERT_TRUE(manager.isProjectOpen());
    Peer slave{QStringLiteral("slave"), 8};
    slave.lacks = QStringList{clips[1], clips[3], QStringLiteral("/etc/passwd")};
    Peer display{QStringLiteral("display"), 16};
    ASSERT_TRUE(startStations({&slave, &display}));
    OvBusRecorder bus{OvProjectSync::MsgSyncStarts, OvProjectSync::MsgProjectSent, OvProjectSync::MsgTransferStarts};
    OvTest::LogCapture log;
    OvDialogAutoAnswer answers;
    QStringList said;
    answerUpdateDialog(answers, said);

    ASSERT_TRUE(manager.syncToStations({slave.key(), display.key()}));

    // With a slave listed the transfers are followed in the update dialog,
    // whose button says they are through.
    EXPECT_EQ(said, QStringList{"更新|完成|600"});
    EXPECT_EQ(answers.timedOut(), 0);

    const QString toSlave = QStringLiteral(" to ") + slave.key(), toDisplay = QStringLiteral(" to ") + display.key();
    EXPECT_EQ(sent(), QStringList({"11008" + toSlave, "11008" + toDisplay, "11002" + toSlave, "11002" + toDisplay,
                                   "10015" + toSlave, "10015" + toDisplay, "11005" + toSlave, "11005" + toDisplay,
                                   "10009" + toSlave, "10009" + toDisplay, "files" + toSlave + ": 2"}))
        << qPrintable(sent().join(QLatin1Char('\n'))) << qPrintable(log.lines().join(QLatin1Char('\n')));
    EXPECT_EQ(bus.ids, (QList<int>{2502, 2503, 2529}));

    // The settings of each station's role, without secrets or passwords.
    const OvDataPack slaveSettings = slave.settings();
    EXPECT_EQ(slaveSettings.name(), "SysSetting");
    EXPECT_EQ(slaveSettings.value("SyncTestLevel").toInt(), 7);
    EXPECT_FALSE(slaveSettings.contains("SyncTestSecret"));
    for (const OvDataPack &child : slaveSettings.children())
        EXPECT_NE(child.name(), "Password");
    EXPECT_EQ(slaveSettings.runtimeValue("mode").toInt(), 0);

    // The pack: the root with its syncid and file identities, the outputs
    // published under this station's address, pictures and pre-plan caches.
    const OvDataPack slaveProject = slave.project();
    const OvDataPack root = slaveProject.childAt(OvProjectSyncPack::RootChild);
    EXPECT_EQ(root.name(), "Project");
    EXPECT_FALSE(OvProjectSyncPack::syncIdOf(root).isEmpty());
    EXPECT_EQ(OvProjectSyncPack::syncIdOf(display.project().childAt(0)), OvProjectSyncPack::syncIdOf(root));
    int identities = 0;
    OvProject::forEachMediaPack(root, OvProject::fileKindsMask, [&](OvDataPack &media) {
        const QString file = media.valueText("path");
        EXPECT_EQ(media.runtimeValue("md5").toByteArray(), OvMD5CacheManager::fileMd5(file, QFileInfo(file).size()))
            << file.toStdString();
        EXPECT_EQ(media.runtimeValue("size").toLongLong(), QFileInfo(file).size());
        EXPECT_EQ(media.runtimeValue("suffix").toString(), "mp4");
        ++identities;
    });
    EXPECT_EQ(identities, 5);
    QStringList addresses;
    for (const OvDataPack &monitor : root.child("MonitorLayout").children())
        addresses.append(monitor.valueText("address"));
    EXPECT_EQ(addresses, QStringList({"127.0.0.1", "127.0.0.1", "192.0.2.7:5000"}))
        << "empty and loopback outputs carry the sender's own address, with no port";
    EXPECT_EQ(slaveProject.childAt(OvProjectSyncPack::PicturesChild).value("_key0").toInt(), 0);
    EXPECT_EQ(slaveProject.childAt(OvProjectSyncPack::PrePlanCachesChild).name(), "runtime_PrePlanCaches");

    // The files the slave lacks arrive with the same content; nothing else
    // leaves this station.
    const QStringList expected{QFileInfo(clips[1]).fileName(), QFileInfo(clips[3]).fileName()};
    SyncTest::turnEventsUntil([&] { return slave.receivedFiles() == expected; }, 60000);
    ASSERT_EQ(slave.receivedFiles(), expected) << qPrintable(slave.process->said());
    for (int i : {1, 3})
        EXPECT_EQ(md5sumOf(slave.receivedCopy(clips[i])), md5sumOf(clips[i]));
    EXPECT_FALSE(log.linesContaining("outside the project: /etc/passwd").isEmpty());
    EXPECT_TRUE(display.receivedFiles().isEmpty());
    EXPECT_FALSE(OvProjectSync::isRunning());
}

TEST_F(ProjectSyncTest, AStationThatNeverOpensThePackTimesOutWithTheWarningAndGetsNoFiles)
{
    OvProjectSync::openedWaitMs = 1500;
    OvProjectManager manager;
    manager.createProject(path("late.y4"), QString());
    Peer slave{QStringLiteral("slave"), 8};
    slave.opens = false;
    slave.lacks = QStringList{clips[0]};
    ASSERT_TRUE(startStations({&slave}));
    OvDialogAutoAnswer answers;
    QStringList said;
    answerBox(answers, said, QStringLiteral("确认"));
    answerUpdateDialog(answers, said, 1000);

    EXPECT_FALSE(manager.syncToStations({slave.key()}));

    EXPECT_EQ(said, QStringList({"警告|同步工程超时，请重试", "更新|取消|600"}))
        << "the update dialog, built for the slave, still shows, with nothing on its way";
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_FALSE(sent().contains("10009 to " + slave.key()));
    EXPECT_FALSE(slave.handled().contains(QString::number(OvProjectSync::MissingFilesRequest)));
    EXPECT_TRUE(slave.receivedFiles().isEmpty());
    EXPECT_FALSE(OvProjectSync::isRunning()) << "a later synchronisation may start";
}

TEST_F(ProjectSyncTest, ASecondSynchronisationDuringTheWaitIsRefusedNotNested)
{
    OvProjectManager manager;
    manager.createProject(path("busy.y4"), QString());
    Peer slave{QStringLiteral("slave"), 8};
    ASSERT_TRUE(startStations({&slave}));
    // A dialog nobody expects is closed and counted.
    OvDialogAutoAnswer answers;
    int nestedStarts = 0;
    bool nestedResult = true;
    stations->duringOpenedWait = [&] {
        ++nestedStarts;
        nestedResult = manager.syncToStations({slave.key()});
    };

    EXPECT_TRUE(manager.syncToStations({slave.key()})) << qPrintable(slave.process->said());
    EXPECT_EQ(nestedStarts, 1) << "the second one was asked for while the first waited";
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(sent().filter("11002").size(), 1) << "the nested one sent nothing";
    EXPECT_EQ(slave.handled().filter(QString::number(OvProjectSync::ProjectRequest)).size(), 1);
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(ProjectSyncTest, NothingIsSentWithoutAnOpenProjectOrStationsOrToAStationWithoutTheSecret)
{
    OvProjectManager manager;
    Peer intruder{QStringLiteral("intruder"), 8, "not the secret"};
    OvTest::LogCapture log;
    ASSERT_TRUE(startStations({&intruder}));
    // It tried, and was refused at the handshake.
    EXPECT_TRUE(SyncTest::turnEventsUntil(
        [&] { return !log.linesContaining(QStringLiteral("did not prove the station secret")).isEmpty(); }, 60000))
        << qPrintable(log.lines().join('\n'));
    EXPECT_FALSE(manager.syncToStations({intruder.key()}));
    manager.createProject(path("alone.y4"), QString());
    EXPECT_FALSE(manager.syncToStations({}));
    EXPECT_TRUE(sent().isEmpty());

    EXPECT_FALSE(master->service().hasConnection(intruder.key(), 8 | 16)) << "it never proved the secret";
    OvProjectSync::openedWaitMs = 500;
    OvDialogAutoAnswer answers;
    QStringList said;
    answerBox(answers, said, QStringLiteral("确认"));
    EXPECT_FALSE(manager.syncToStations({intruder.key()}));
    EXPECT_FALSE(intruder.project().isValid()) << "a station without the station secret receives nothing";
    EXPECT_TRUE(intruder.handled().isEmpty());
}

TEST_F(ProjectSyncTest, AStationSilentAboutItsMissingFilesIsNamedInTheLogAndTheOthersStillGetTheirs)
{
    const int wait = OvProjectSync::missingFilesWaitMs;
    // Long enough for the other station's answer on a loaded machine.
    OvProjectSync::missingFilesWaitMs = 8000;
    OvProjectManager manager;
    installContent();
    manager.createProject(path("quiet.y4"), QString());
    Peer slave{QStringLiteral("slave"), 8};
    slave.lacks = QStringList{clips[0]};
    // It answers only once the master has stopped waiting.
    slave.missingFilesAfterMs = 30000;
    Peer display{QStringLiteral("display"), 16};
    display.lacks = QStringList{clips[2]};
    ASSERT_TRUE(startStations({&slave, &display}));
    OvTest::LogCapture log;
    OvDialogAutoAnswer answers;
    QStringList said;
    answerUpdateDialog(answers, said);

    const bool synced = manager.syncToStations({slave.key(), display.key()});
    OvProjectSync::missingFilesWaitMs = wait;

    EXPECT_TRUE(synced) << "both stations opened the project";
    EXPECT_EQ(log.linesContaining("Station " + slave.key() + " did not say which media files it lacks").size(), 1);
    EXPECT_TRUE(log.linesContaining("Station " + display.key() + " did not say").isEmpty())
        << qPrintable(log.lines().join(QLatin1Char('\n'))) << qPrintable(display.process->said());
    const QStringList expected{QFileInfo(clips[2]).fileName()};
    SyncTest::turnEventsUntil([&] { return display.receivedFiles() == expected; }, 60000);
    EXPECT_EQ(display.receivedFiles(), expected);
    EXPECT_EQ(md5sumOf(display.receivedCopy(clips[2])), md5sumOf(clips[2]));
    EXPECT_TRUE(slave.receivedFiles().isEmpty());
    EXPECT_FALSE(OvProjectSync::isRunning());
}
