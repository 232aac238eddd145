// The receiving side of a project synchronisation, this process as a slave
// on the real station core, its master a station process on 127.0.0.1 with
// the station secret and a mount namespace of its own, whose media paths
// this station does not have: the settings it takes, the pack it opens with
// its outputs and media made its own, the files it asks for and where they
// land, and whom it refuses.
#include "project/OvProject.h"
#include "project/OvProjectFile.h"
#include "project/OvProjectHostCommand.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectSync.h"
#include "project/OvProjectSyncPack.h"
#include "project/OvProjectSyncReceiver.h"
#include "project/OvSDNetworkProjectStations.h"

#include "OvProjectTestSupport.h"
#include "OvSyncTestClips.h"

#include "shell/OvRequestHandlerMap.h"
#include "shell/OvSDNetwork.h"
#include "support/OvCorePeerProcess.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvStationLines.h"

#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace {

const QString pictureKey = QStringLiteral("{AAAAAAAA-1111-2222-3333-444444444444}");

using SyncTest::turnEventsUntil;

QByteArray bytesOf(const OvDataPack &pack)
{
    return OvDataPack::toByteArray(pack);
}

// What a sending station process is told in its environment: its role, the
// station it talks to, whether it relates with it, the folder only it sees
// (mounted privately) and the clips it copies there ("|"-separated).
constexpr const char *senderRoleVariable = "OV_SYNC_SENDER_ROLE";
constexpr const char *senderTargetVariable = "OV_SYNC_SENDER_TARGET";
constexpr const char *senderRelatesVariable = "OV_SYNC_SENDER_RELATES";
constexpr const char *senderFolderVariable = "OV_SYNC_SENDER_FOLDER";
constexpr const char *senderClipsVariable = "OV_SYNC_SENDER_CLIPS";

// The sending station's side. Once it reaches its target (related with it,
// when told to) it says "ready", then runs lines: "post <type> <pack file>"
// posts the request, "ask <type> <wait 0|1> <pack file>" says the reply as
// "answer <answered 0|1> <result>" (a list "|"-separated), "send <paths>"
// sends the files ("|"-separated).
int runSyncSender()
{
    const QString name = qEnvironmentVariable(OvTest::peerNameVariable);
    const QString target = qEnvironmentVariable(senderTargetVariable);
    const QString folder = qEnvironmentVariable(senderFolderVariable);
    OvTest::setStationSettings(QStringLiteral("host-") + name, qEnvironmentVariableIntValue(senderRoleVariable));
    for (const QString &clip : qEnvironmentVariable(senderClipsVariable).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        QFile::copy(clip, QDir(folder).filePath(QFileInfo(clip).fileName()));
    // A media file that no project names.
    {
        QFile unnamed(QDir(folder).filePath(QStringLiteral("unnamed.mp4")));
        if (unnamed.open(QIODevice::WriteOnly))
            unnamed.write(QByteArray("no project names this file"));
    }
    OvTest::StationService station(
        OvTest::loopbackStationSetup(name, quint16(qEnvironmentVariableIntValue(OvTest::peerPortVariable)),
                                     {quint16(qEnvironmentVariableIntValue(OvTest::masterPortVariable))},
                                     qgetenv(OvTest::peerSecretVariable)));
    if (!station.start())
        return 1;
    OvSDNetwork &service = station.service();
    const bool relates = qEnvironmentVariableIsSet(senderRelatesVariable);
    if (relates) {
        service.autoBuildRelations(8, true);
        service.upgradeSettings(8, {target});
    }
    if (!turnEventsUntil([&] { return relates ? service.relatedConnectionNames(8).contains(target)
                                              : service.connectionNames(0xFF).contains(target); }, 60000))
        return 1;
    OvTest::say(QStringLiteral("ready"));
    const auto packIn = [](const QString &file) {
        QFile in(file);
        OvDataPack pack;
        if (in.open(QIODevice::ReadOnly))
            OvDataPack::tryFromByteArray(in.readAll(), pack);
        return pack;
    };
    return OvTest::runLinesUntilQuit([&](const QString &line) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.value(0) == QLatin1String("post")) {
            service.sendRequestWithReply(target, words.value(1).toInt(), packIn(words.value(2)), false, 10000, {});
        } else if (words.value(0) == QLatin1String("ask")) {
            service.sendRequestWithReply(target, words.value(1).toInt(), packIn(words.value(3)),
                                         words.value(2) == QLatin1String("1"), 10000,
                                         [](const QVariant &result, bool answered) {
                                             const QString text = result.type() == QVariant::StringList
                                                                      ? result.toStringList().join(QLatin1Char('|'))
                                                                      : result.toString();
                                             OvTest::say(QStringLiteral("answer %1 %2").arg(int(answered)).arg(text));
                                         });
        } else if (words.value(0) == QLatin1String("send")) {
            service.sendFiles(target, words.value(1).split(QLatin1Char('|')));
        }
    });
}

// This process's request table answers as the product's station request
// handlers do, for the manager of the test that runs.
OvProjectManager *s_receiving = nullptr;

OvProjectSyncReceiver::Sender senderOf(const OvRequestConnection *connection)
{
    return connection ? OvProjectSyncReceiver::Sender{connection->name, connection->proven, connection->role}
                      : OvProjectSyncReceiver::Sender{QString(), true, 1};
}

bool serveProjectRequests()
{
    using Senders = OvRequestHandlerMap::Senders;
    static const bool registered =
        OvRequestHandlerMap::registerHandler(OvProjectSync::ProjectRequest, Senders::HigherRank, "TestProjectPack",
                                             [](const OvRequestConnection *connection, const OvDataPack &pack) {
                                                 if (!s_receiving)
                                                     return QVariant(false);
                                                 return OvProjectSyncReceiver::onProjectPack(
                                                     *s_receiving, senderOf(connection), bytesOf(pack));
                                             })
        && OvRequestHandlerMap::registerHandler(OvProjectSync::SyncIdRequest, Senders::HigherRank, "TestSyncId",
                                                [](const OvRequestConnection *, const OvDataPack &pack) {
                                                    if (!s_receiving)
                                                        return QVariant(false);
                                                    return OvProjectSyncReceiver::onSyncIdQuestion(*s_receiving,
                                                                                                   bytesOf(pack));
                                                })
        && OvRequestHandlerMap::registerHandler(OvProjectSync::MissingFilesRequest, Senders::HigherRank,
                                                "TestMissingFiles", [](const OvRequestConnection *, const OvDataPack &) {
                                                    if (!s_receiving)
                                                        return QVariant(QStringList());
                                                    return OvProjectSyncReceiver::onMissingFilesQuestion(*s_receiving);
                                                })
        && OvRequestHandlerMap::registerHandler(OvProjectSync::SettingsRequest, Senders::HigherRank, "TestSettings",
                                                [](const OvRequestConnection *connection, const OvDataPack &pack) {
                                                    return OvProjectSyncReceiver::onSettings(senderOf(connection),
                                                                                             bytesOf(pack));
                                                });
    return registered;
}

// What the project entry of host programs answered for "state" at each
// notice that a project load starts (1153).
class LoadStartWatch : public QObject
{
public:
    LoadStartWatch() { OvMsgEngine::instance()->subscribe(this, loadStarts); }
    ~LoadStartWatch() override { OvMsgEngine::instance()->removeReceiver(this); }
    QStringList answers;

protected:
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) != loadStarts)
            return;
        char answer[32] = "";
        OvProjectHostCommand("state", "", answer, sizeof answer);
        answers.append(QString::fromLatin1(answer));
    }

private:
    static constexpr int loadStarts = 1153;
};

// A sending station process of the given role and name; the master relates
// with this station and has a folder of its own for its media.
struct Sender
{
    Sender(const QString &name, int role, quint16 port, quint16 targetPort, const QStringList &clips)
    {
        QMap<QString, QString> more{{senderRoleVariable, QString::number(role)},
                                    {senderTargetVariable, OvTest::stationKey(QStringLiteral("slave"))},
                                    {senderFolderVariable, own.path()},
                                    {senderClipsVariable, clips.join(QLatin1Char('|'))},
                                    {OvTest::peerSecretVariable, QString::fromLatin1(SyncTest::stationSecret)}};
        if (role == 2)
            more.insert(senderRelatesVariable, QStringLiteral("1"));
        // Its folder is a file system of its own: what it holds there, this
        // station does not have.
        const QStringList privateFolder{QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("--propagation"),
                                        QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"),
                                        QStringLiteral("mount -t tmpfs tmpfs \"$0\" && exec \"$@\""), own.path()};
        process = std::make_unique<OvTest::CorePeerProcess>(QStringLiteral("ProjectSyncSenders.DISABLED_Sender"), name,
                                                            port, targetPort, more, privateFolder);
    }
    QString folder() const { return own.path(); }
    void post(int type, const OvDataPack &pack) { process->process.write(line("post", type, pack)); }
    QString ask(int type, bool wait, const OvDataPack &pack)
    {
        return process->ask(QString::fromUtf8(line("ask", type, pack, wait ? " 1" : " 0")).trimmed(),
                            QStringLiteral("answer"));
    }
    void send(const QStringList &paths)
    {
        process->process.write("send " + paths.join(QLatin1Char('|')).toUtf8() + '\n');
    }

    QTemporaryDir own;
    QTemporaryDir packs;
    int written = 0;
    std::unique_ptr<OvTest::CorePeerProcess> process;

private:
    QByteArray line(const char *verb, int type, const OvDataPack &pack, const char *wait = "")
    {
        const QString file = packs.filePath(QString::number(++written));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytesOf(pack));
        return QByteArray(verb) + ' ' + QByteArray::number(type) + wait + ' ' + file.toUtf8() + '\n';
    }
};

class ProjectSyncReceiverTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        clips = SyncTest::clips();
        ASSERT_EQ(clips.size(), 5);
        // The master's clips 1 to 4 are on another machine: this station's
        // cache has never seen them (other tests here fingerprint them).
        for (int i = 1; i < clips.size(); ++i)
            OvMD5CacheManager::instance()->removeEntry(clips[i]);
        cacheFolder = path(QStringLiteral("MediaCache"));
        settings()->setConfigValue(QStringLiteral("CachePath"), cacheFolder);
        settings()->registerItem(QStringLiteral("SyncTestLevel"), 7, 0x8 | 0x10);
        settings()->registerItem(QStringLiteral("SyncTestMasterOnly"), 1, 0x2);
        settings()->setConfigValue(QStringLiteral("SyncTestLevel"), 7);
        settings()->setConfigValue(QStringLiteral("SyncTestMasterOnly"), 1);
        // The master's media folder is a mount of its own.
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root for the master's mount namespace";
        ASSERT_TRUE(serveProjectRequests()) << "the request ids are taken";
        s_receiving = &manager;
        for (const char *name : {"Medialibs", "MonitorLayout"})
            RecordingPart{QLatin1String(name), OvDataPack(), &loads}.install();
        ports = OvTest::freeUdpPorts(3);
        OvTest::setStationSettings(QStringLiteral("slave"), 8);
        slave = std::make_unique<OvTest::StationService>(OvTest::loopbackStationSetup(
            QStringLiteral("slave"), ports[0], {ports[1], ports[2]}, SyncTest::stationSecret));
        ASSERT_TRUE(slave->start());
        stations = std::make_unique<OvSDNetworkProjectStations>(slave->service());
        OvProjectStations::install(stations.get());
        master = std::make_unique<Sender>(QStringLiteral("master"), 2, ports[1], ports[0], clips.mid(1));
        ASSERT_TRUE(master->process->ready()) << qPrintable(master->process->said());
    }
    void TearDown() override
    {
        master.reset();
        OvProjectStations::install(nullptr);
        stations.reset();
        slave.reset();
        s_receiving = nullptr;
        for (const char *name : {"Medialibs", "MonitorLayout"})
            OvProjectParts::shared().install(QLatin1String(name), {});
        ProjectTest::TearDown();
    }

    // The master's project: clip 0 at a path this station has too, clips 1
    // to 4 at the master's own paths, three outputs, two pictures.
    OvDataPack masterPack(const QString &guid)
    {
        OvDataPack root;
        root.setName(QStringLiteral("Project"));
        root.setValue(QStringLiteral("guid"), guid);
        OvDataPack medialibs;
        medialibs.setName(QStringLiteral("Medialibs"));
        for (int i = 0; i < clips.size(); ++i) {
            OvDataPack file;
            file.setName(QStringLiteral("file"));
            file.setValue(QStringLiteral("type"), 1);
            file.setValue(QStringLiteral("path"), senderPath(i));
            const QFileInfo info(clips[i]);
            file.setRuntimeValue(QStringLiteral("md5"), OvMD5CacheManager::fileMd5(clips[i], quint64(info.size())));
            file.setRuntimeValue(QStringLiteral("size"), info.size());
            file.setRuntimeValue(QStringLiteral("lastModified"), info.lastModified());
            file.setRuntimeValue(QStringLiteral("suffix"), QStringLiteral("mp4"));
            medialibs.appendChild(file);
        }
        root.appendChild(medialibs);
        root.appendChild(SyncTest::outputLayout({"127.0.0.1:7000", "", "192.0.2.9:7000"}));
        QPixmap picture(8, 8);
        picture.fill(Qt::red);
        OvDataPack caches;
        caches.setName(QStringLiteral("runtime_PrePlanCaches"));
        return OvProjectSyncPack::build(root, {{pictureKey, picture}, {QStringLiteral("../../escaped"), picture}},
                                        caches);
    }
    QString senderPath(int i) const
    {
        return i == 0 ? clips[0] : QDir(master->folder()).filePath(QStringLiteral("clip%1.mp4").arg(i));
    }
    bool opened(const OvDataPack &pack)
    {
        OvDataPack question;
        question.setValue(OvDataPack::positionalKey(0), OvProjectSyncPack::syncIdOf(pack.childAt(0)));
        return master->ask(OvProjectSync::SyncIdRequest, true, question) == QLatin1String("1 true");
    }

    QStringList clips;
    QString cacheFolder;
    // The media files this station lacks, as it answers.
    QStringList missingFiles()
    {
        const QString answer = master->ask(OvProjectSync::MissingFilesRequest, false, OvDataPack());
        return answer.startsWith(QLatin1String("1 ")) ? answer.mid(2).split(QLatin1Char('|'), Qt::SkipEmptyParts)
                                                     : QStringList{QStringLiteral("(no answer)")};
    }

    OvProjectManager manager;
    QList<quint16> ports;
    std::unique_ptr<OvTest::StationService> slave;
    std::unique_ptr<OvSDNetworkProjectStations> stations;
    std::unique_ptr<Sender> master;
};

} // namespace

TEST(ProjectSyncSenders, DISABLED_Sender)
{
    if (!OvTest::isCorePeerProcess())
        GTEST_SKIP() << "started only as a sending station process";
    EXPECT_EQ(runSyncSender(), 0);
}

TEST_F(ProjectSyncReceiverTest, TheMastersProjectOpensWithLocalMediaAndTheMissingFilesArriveWithTheSameContent)
{
    manager.createProject(path("own.y4"), QString());
    OvDataPack settingsPack;
    settingsPack.setName(QStringLiteral("SysSetting"));
    settingsPack.setValue(QStringLiteral("SyncTestLevel"), 9);
    settingsPack.setValue(QStringLiteral("SyncTestMasterOnly"), 5);
    settingsPack.setValue(QStringLiteral("CachePath"), QStringLiteral("/"));
    settingsPack.setValue(QStringLiteral("NotASetting"), 1);
    OvDataPack passwords;
    passwords.setName(QStringLiteral("Password"));
    passwords.setValue(QStringLiteral("slave"), QStringLiteral("guessable"));
    settingsPack.appendChild(passwords);
    master->post(OvProjectSync::SettingsRequest, settingsPack);

    const QString guid = QStringLiteral("{12345678-AAAA-BBBB-CCCC-1234567890AB}");
    const OvDataPack pack = masterPack(guid);
    master->post(OvProjectSync::ProjectRequest, pack);
    ASSERT_TRUE(opened(pack)) << qPrintable(master->process->said());

    // Settings: only those that sync to a slave; never the cache folder.
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("SyncTestLevel")), 9);
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("SyncTestMasterOnly")), 1);
    EXPECT_EQ(settings()->stringValue(QStringLiteral("CachePath")), cacheFolder);

    ASSERT_EQ(manager.projectGuid(), guid);
    const OvDataPack root = manager.currentProject()->savedPack();
    QStringList addresses;
    for (const OvDataPack &monitor : root.child("MonitorLayout").children())
        addresses.append(monitor.valueText("address"));
    EXPECT_EQ(addresses, QStringList({"127.0.0.1:7000", "127.0.0.1", "192.0.2.9:7000"}));

    // Media: the file this station already has keeps its path; the others
    // are named in the media cache folder and asked for.
    QStringList paths;
    OvProject::forEachMediaPack(root, OvProject::fileKindsMask, [&](OvDataPack &media) {
        paths.append(media.valueText("path"));
        EXPECT_EQ(media.runtimeValue("send_path").toString(), senderPath(paths.size() - 1));
    });
    ASSERT_EQ(paths.size(), 5);
    EXPECT_EQ(paths[0], clips[0]);
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(paths[i].startsWith(cacheFolder + "/")) << paths[i].toStdString();
    EXPECT_EQ(missingFiles(), QStringList({senderPath(1), senderPath(2), senderPath(3), senderPath(4)}));

    // The files arrive where the project names them; a file the project
    // does not name lands only in the media cache folder, under its digest,
    // and never at the sender's path.
    const QString unnamed = QDir(master->folder()).filePath(QStringLiteral("unnamed.mp4"));
    master->send({senderPath(1), senderPath(2), senderPath(3), senderPath(4), unnamed});
    QStringList expected = paths.mid(1);
    const auto cached = [&] {
        QStringList files;
        for (const QFileInfo &file : QDir(cacheFolder).entryInfoList(QDir::Files, QDir::Name))
            files << file.filePath();
        return files;
    };
    const auto allThere = [&] {
        const QStringList files = cached();
        return files.size() == expected.size() + 1
               && std::all_of(expected.cbegin(), expected.cend(), [&](const QString &file) { return files.contains(file); });
    };
    ASSERT_TRUE(turnEventsUntil(allThere, 60000)) << qPrintable(cached().join(QLatin1Char(' ')));
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(SyncTest::md5sumOf(paths[i]), SyncTest::md5sumOf(clips[i]));
    for (const QString &file : cached())
        if (!expected.contains(file)) {
            QFile stored(file);
            ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
            EXPECT_EQ(stored.readAll(), QByteArray("no project names this file"));
        }
    EXPECT_FALSE(QFileInfo::exists(unnamed)) << "nothing is written at a path of the sender's";
    EXPECT_TRUE(missingFiles().isEmpty());

    // The main file names the local copies and holds no run-time value and
    // no password; only the picture under a GUID key was kept.
    QFile mainFile(manager.projectPath());
    ASSERT_TRUE(mainFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(mainFile.readAll());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(text.contains(paths[i])) << paths[i].toStdString();
    for (const char *absent : {"send_path", "syncid", "md5", "Password", "guessable", "/master-show"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
    const QDir thumbnails(manager.projectDataPath() + "/" + OvProjectFile::thumbnailFolder);
    EXPECT_EQ(thumbnails.entryList(QDir::Files), QStringList{pictureKey + ".jpg"});
    EXPECT_FALSE(QFileInfo::exists(manager.projectDataPath() + "/escaped.jpg"));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(manager.projectDataPath()).dir().filePath("escaped.jpg")));
}

TEST_F(ProjectSyncReceiverTest, OnlyAProvenStationOfHigherRankDirectsThisOne)
{
    struct Case { bool proven; int role; int local; bool directs; };
    for (const Case &c : {Case{true, 2, 8, true}, Case{true, 1, 2, true}, Case{false, 2, 8, false},
                          Case{true, 16, 8, false}, Case{true, 8, 8, false}, Case{true, 0, 8, false}}) {
        EXPECT_EQ(OvProjectSyncReceiver::mayDirect({QStringLiteral("peer"), c.proven, c.role}, c.local), c.directs)
            << c.proven << " " << c.role << " " << c.local;
    }

    manager.createProject(path("own.y4"), QString());
    const QString own = manager.projectGuid();
    Sender display(QStringLiteral("display"), 16, ports[2], ports[0], {});
    ASSERT_TRUE(display.process->ready()) << qPrintable(display.process->said());
    const OvDataPack pack = masterPack(QStringLiteral("{12345678-AAAA-BBBB-CCCC-000000000016}"));
    const QString refused = display.ask(OvProjectSync::ProjectRequest, false, pack);
    EXPECT_TRUE(refused.startsWith(QLatin1String("1 "))) << "the display station was answered";
    EXPECT_NE(refused, QStringLiteral("1 true"));
    EXPECT_FALSE(OvProjectSyncReceiver::onProjectPack(manager, {OvTest::stationKey(QStringLiteral("master")), false, 2},
                                                      bytesOf(pack))
                     .toBool());
    turnEventsUntil([] { return false; }, 200);
    EXPECT_EQ(manager.projectGuid(), own);

    // A damaged pack is dropped, and a pack whose GUID could name a folder
    // elsewhere is refused.
    EXPECT_FALSE(OvProjectSyncReceiver::onProjectPack(manager, {OvTest::stationKey(QStringLiteral("master")), true, 2},
                                                      QByteArray("\x01\x02junk"))
                     .toBool());
    OvDataPack hostile = masterPack(QStringLiteral("../../elsewhere"));
    master->post(OvProjectSync::ProjectRequest, hostile);
    // Requests of one connection are handled in order: once the next one is
    // answered the pack has been taken or refused.
    missingFiles();
    turnEventsUntil([] { return false; }, 300);
    EXPECT_EQ(manager.projectGuid(), own);
}

TEST_F(ProjectSyncReceiverTest, PacksArrivingWhileOneOpensAreOpenedOneAfterAnotherTheNewestLast)
{
    const OvDataPack first = masterPack(QStringLiteral("{12345678-AAAA-BBBB-CCCC-000000000001}"));
    const OvDataPack second = masterPack(QStringLiteral("{12345678-AAAA-BBBB-CCCC-000000000002}"));
    master->post(OvProjectSync::ProjectRequest, first);
    master->post(OvProjectSync::ProjectRequest, second);
    EXPECT_TRUE(opened(second));
    EXPECT_EQ(manager.projectGuid(), "{12345678-AAAA-BBBB-CCCC-000000000002}");
    EXPECT_FALSE(OvProjectSyncReceiver::isReceiving());
}

// A host program's scene commands wait while a project changes: for a
// received one, from its arrival to its end, though no project is loading
// yet when its load starts (the window turns events at that notice).
TEST_F(ProjectSyncReceiverTest, TheProjectEntrySaysAReceivedProjectIsComingUntilItIsOpen)
{
    LoadStartWatch watch;
    const OvDataPack pack = masterPack(QStringLiteral("{12345678-AAAA-BBBB-CCCC-000000000003}"));
    master->post(OvProjectSync::ProjectRequest, pack);
    ASSERT_TRUE(opened(pack));
    EXPECT_EQ(watch.answers, QStringList{QStringLiteral("receiving")});
    char answer[32] = "";
    ASSERT_EQ(OvProjectHostCommand("state", "", answer, sizeof answer), 0);
    EXPECT_STREQ(answer, "open");
}
