// The open project handed from a master to a slave, each a station process
// of its own (settings, media cache and data folders apart) on 127.0.0.1
// with one station secret, each on its own station core, the master
// relating with the receiver on its own: the master makes a project of five
// generated clips in its real media library and hands it to the slave
// through the facade's project operations; the slave answers through the
// station request table, opens the pack, takes the files it lacks through
// its transfer channel into its media cache folder and writes a main file
// that names those local copies (same content as the master's, by md5sum)
// and holds no password. A third process without the secret is refused and
// receives nothing. Handed to a backup station, whose copies then play on
// its real player core, a clip added on the master shows the same frame
// numbers on both within one frame.
#include "OvCommandsTestSupport.h"

#include "project/OvProject.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectOperations.h"
#include "project/OvProjectSync.h"
#include "project/OvProjectSyncReceiver.h"
#include "project/OvSDNetworkProjectStations.h"
#include "shell/OvSDNetwork.h"
#include "project/tests/OvSyncTestClips.h"
#include "support/OvMediaGenerators.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "project/OvFileTransferPage.h"
#include "support/OvWaitUntil.h"

#include "commands/tests/OvStationProcess.h"
#include "commands/tests/ProgramFileStation.h"
#include "network/tests/OvLockStepCoreStation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

using CommandsTest::say;
using CommandsTest::StationProcess;

namespace ProjectStations {

const QString stationCase = QStringLiteral("ProjectSyncStations.DISABLED_Station");
const QByteArray secret = "the show's station secret";
const QString stationPassword = QStringLiteral("pw-7391-never-sent");
constexpr int masterRole = 2;
constexpr int backupRole = 4;
constexpr int slaveRole = 8;
constexpr int framePeriodMs = 40;   // the clips' 25 frames a second
// A receiver's copies of the five clips arrive within seconds; on two cores
// with the suite's other entries beside it they took over 30 s, as the
// master's own steps before them may take up to 150.
constexpr int receiveTimeoutMs = 150000;

// Five clips with burnt-in frame numbers, each of its own length (no two
// alike), in one folder; empty when ffmpeg failed.
// Frames of clip i: each clip has a length of its own.
int clipFrames(int i)
{
    return 250 + 10 * i;
}

const QStringList &numberedClips()
{
    static QTemporaryDir folder;
    static const QStringList made = [] {
        QStringList files;
        for (int i = 0; i < 5; ++i) {
            const QString file = folder.filePath(QStringLiteral("clip%1.mp4").arg(i));
            if (!MediaTest::makeNumberedClip(file, clipFrames(i), CommandsTest::kClipWidth, CommandsTest::kClipHeight,
                                             25, CommandsTest::kBits))
                return QStringList();
            files.append(file);
        }
        return files;
    }();
    return made;
}

OvMediaGroup *mediaGroup(OvMediaLibraryManager &library)
{
    for (OvMediaNode *node : library.root()->children())
        if (auto *group = dynamic_cast<OvMediaGroup *>(node))
            if (group->groupType() == OvMediaLibraryManager::mediaGroupType)
                return group;
    return nullptr;
}

// The master's "make": a project in the folder with the clips in its media
// library, saved.
void makeProject(OvProjectManager &manager, OvMediaLibraryManager &library, const QString &folder)
{
    manager.createProject(QDir(folder).filePath(QStringLiteral("Project.y4")), QString());
    OvMediaGroup *group = mediaGroup(library);
    int added = 0;
    for (const QString &clip : qEnvironmentVariable("OV_SYNC_CLIPS").split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (group && library.addMediaFile(group, QFileInfo(clip).fileName(), 0x1, clip, QFileInfo(clip).size()))
            ++added;
    OvTest::turnEventsUntil([&library] { return !library.initialisationsPending(); }, 20000);
    say(QStringLiteral("made %1 %2 %3").arg(added).arg(manager.saveProject()).arg(manager.projectGuid()));
}

// Counts the files this station received whole (bus 2526 ending a job
// complete; a sender's own jobs end on the sending side only).
class ReceivedFiles : public QObject
{
public:
    ReceivedFiles() { OvMsgEngine::instance()->subscribe(this, OvFileTransferPage::JobEnded); }
    ~ReceivedFiles() override { OvMsgEngine::instance()->removeReceiver(this); }
    int complete = 0;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const auto *end = any ? any->valueAs<std::tuple<QString, QString, bool, int>>() : nullptr;
        if (end && std::get<2>(*end) && qEnvironmentVariableIntValue("OV_STATION_ROLE") != masterRole)
            ++complete;
    }
};

// What the station holds: its open project, its main file and the files it
// received.
void tellState(OvProjectManager &manager, const ReceivedFiles &received)
{
    const OvProject *project = manager.isProjectOpen() ? manager.currentProject() : nullptr;
    say(QStringLiteral("received %1").arg(received.complete));
    say(QStringLiteral("missing %1").arg(project ? project->missingFiles().size() : -1));
    say(QStringLiteral("password [%1]").arg(OvConfiger::instance()->stringValue(QStringLiteral("SDNetworkConnectionPwd"))));
    say(QStringLiteral("level %1").arg(OvConfiger::instance()->getConfigInt(QStringLiteral("SyncShowLevel"))));
    say(QStringLiteral("mainfile %1").arg(project ? manager.projectPath() : QStringLiteral("none")));
}

// The real player core's output stage playing a program, with the media
// item of the open project's clip number `index` at the path this station's
// project gives it (a local copy on a receiver).
void prepareStage(OvProjectManager &manager, ProgramFileStation::StationStage &stage, int index)
{
    QStringList paths;
    if (manager.isProjectOpen())
        OvProject::forEachMediaPack(manager.currentProject()->savedPack(), OvProject::fileKindsMask,
                                    [&paths](OvDataPack &media) { paths.append(media.valueText(QStringLiteral("path"))); });
    if (index < 0 || index >= paths.size()) {
        say(QStringLiteral("no stage: the project has %1 clips").arg(paths.size()));
        return;
    }
    qputenv("OV_TEST_CLIP", paths.at(index).toLocal8Bit());
    say(QStringLiteral("clip %1").arg(paths.at(index)));
    say(stage.prepare() ? QStringLiteral("stage ready") : QStringLiteral("no stage"));
}

// A slave started in a mount namespace of its own does not see the master's
// media folder, as a station on another machine would not: an empty file
// system is mounted over it.
bool hideMastersMedia()
{
    const QByteArray folder = qgetenv("OV_STATION_HIDE");
    if (folder.isEmpty())
        return true;
    return ::mount("none", folder.constData(), "tmpfs", 0, nullptr) == 0;
}

int runStation()
{
    if (!hideMastersMedia()) {
        say(QStringLiteral("nohide %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return 0;
    }
    InvokerHelper::initOnLoad();
    OvConfiger *settings = OvConfiger::instance();
    const int role = qEnvironmentVariableIntValue("OV_STATION_ROLE");
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), role);
    settings->setConfigValue(QStringLiteral("Unattended"), true);
    settings->setConfigValue(QStringLiteral("AutoBackup"), false);
    settings->setConfigValue(QStringLiteral("CachePath"), qEnvironmentVariable("OV_STATION_CACHE"));
    // A setting that syncs to slaves, and two passwords that would if the
    // sender or the receiver let them: one a secret, one not marked so.
    settings->registerItem(QStringLiteral("SyncShowLevel"), 1, 0x8);
    settings->registerItem(QStringLiteral("OrvanePassword"), QString(), 0x8);
    settings->setSecret(QStringLiteral("OrvanePassword"));
    settings->registerItem(QStringLiteral("SDNetworkConnectionPwd"), QString(), 0x8);
    if (role == masterRole) {
        settings->setConfigValue(QStringLiteral("SyncShowLevel"), 9);
        settings->setConfigValue(QStringLiteral("OrvanePassword"), stationPassword);
        settings->setConfigValue(QStringLiteral("SDNetworkConnectionPwd"), stationPassword);
    }

    // The station's project side, made once the station's core runs: the
    // project reaches the station network service as the application's
    // start-up has it do.
    struct ProjectSide
    {
        ProjectSide() { OvProjectStations::install(&stations); }
        ~ProjectSide() { OvProjectStations::install(nullptr); }
        OvSDNetworkProjectStations stations{*OvSDNetwork::shared()};
        ReceivedFiles received;
        OvMediaLibraryManager library;
        OvProjectManager &manager = *OvProjectManager::instance();
        OvProjectOperations operations{&manager};
    };
    std::unique_ptr<ProjectSide> side;
    ProgramFileStation::StationStage stage;
    QTemporaryDir shots;
    return NetworkTest::runCoreLockStepStation(
        [&](const QString &line) {
            const QString argument = line.section(QLatin1Char(' '), 1);
            if (line.startsWith(QLatin1String("make ")))
                makeProject(side->manager, side->library, argument);
            else if (line.startsWith(QLatin1String("sync "))) {
                side->operations.sendProjectToPeers(argument.split(QLatin1Char(','), Qt::SkipEmptyParts));
                OvTest::turnEventsUntil([&side] { return side->operations.pendingSync().isEmpty(); }, 150000);
                say(QStringLiteral("synced %1").arg(line));
            } else if (line == QLatin1String("select")) {
                side->operations.syncProjectToPeers();
                OvTest::turnEventsUntil([] { return false; }, 200);
                OvTest::turnEventsUntil([&side] { return side->operations.pendingSync().isEmpty(); }, 150000);
                say(QStringLiteral("selected"));
            } else if (line == QLatin1String("state"))
                tellState(side->manager, side->received);
            else if (line.startsWith(QLatin1String("stage ")))
                prepareStage(side->manager, stage, argument.toInt());
            else if (line == QLatin1String("add")) {
                OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Add>(
                    ProgramFileStation::fileGuid, ProgramFileStation::mediaGuid, ProgramFileStation::layerGuid,
                    OvPointRectGeometry::rectAt(0, 0, CommandsTest::kClipWidth, CommandsTest::kClipHeight), 0, false));
                say(QStringLiteral("added"));
            } else if (line == QLatin1String("sample"))
                stage.sample(shots.filePath(QStringLiteral("shot.png")));
        },
        [&side] {
            OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
            side = std::make_unique<ProjectSide>();
        });
}

// One station process with folders of its own.
struct Station
{
    Station(const QString &name, int role, const QByteArray &key, QMap<QString, QString> more = {},
            const QString &hidden = QString())
    {
        const QString cache = home.filePath(QStringLiteral("MediaCache"));
        more.insert({{QStringLiteral("OV_STATION_CACHE"), cache},
                                    {QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data"))},
                                    {QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache"))},
                     {QStringLiteral("OV_SYNC_CLIPS"), numberedClips().join(QLatin1Char(';'))}});
        QStringList launcher;
        if (!hidden.isEmpty()) {
            more.insert(QStringLiteral("OV_STATION_HIDE"), hidden);
            launcher = QStringList{QStringLiteral("unshare"), QStringLiteral("-m")};
        }
        process = std::make_unique<StationProcess>(stationCase, home.filePath(QStringLiteral("config")), name, role,
                                                   key, 0, more, launcher);
    }
    // The state lines of the next "state".
    QString state()
    {
        const int before = process->count(QStringLiteral("mainfile "));
        process->send("state");
        OvTest::turnEventsUntil([&] { return process->count(QStringLiteral("mainfile ")) > before; }, 20000);
        const QString text = process->said();
        return text.mid(text.lastIndexOf(QStringLiteral("received ")));
    }
    static QString lineValue(const QString &text, const QString &label)
    {
        const QRegularExpression pattern(QStringLiteral("^%1 (.*)$").arg(label), QRegularExpression::MultilineOption);
        return pattern.match(text).captured(1).trimmed();
    }

    QTemporaryDir home;
    std::unique_ptr<StationProcess> process;
};

// A master and a receiving station it relates with on its own; the
// receiver runs as if on another machine, without the master's media folder.
struct MasterAndReceiver
{
    MasterAndReceiver(const QString &name, int role)
        : environment(NetworkTest::coreGroupEnvironment(QStringList{name})),
          master(QStringLiteral("master"), masterRole, secret, masterEnvironment(name, role))
    {
        port = master.process->port();
        if (port == 0)
            return;
        QMap<QString, QString> more = environment.slaves.first();
        more.insert(QStringLiteral("OV_STATION_CONNECT"), QString::number(port));
        receiver = std::make_unique<Station>(name, role, secret, more, QFileInfo(numberedClips().first()).absolutePath());
        hidden = !receiver->process->waitFor(QStringLiteral("nohide"), 3000);
    }
    bool joined() { return receiver && receiver->process->waitFor(QStringLiteral("joined")); }
    QMap<QString, QString> masterEnvironment(const QString &name, int role) const
    {
        QMap<QString, QString> more = environment.master;
        more.insert(QStringLiteral("OV_STATION_SLAVES"), QStringLiteral("%1:%2").arg(role).arg(name));
        return more;
    }

    NetworkTest::CoreGroupEnvironment environment;
    Station master;
    quint16 port = 0;
    std::unique_ptr<Station> receiver;
    bool hidden = false;
};

} // namespace ProjectStations


namespace ProjectStations {

TEST(ProjectSyncStations, DISABLED_Station)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

TEST(ProjectSyncStations, TheSlaveOpensTheMastersProjectWithLocalCopiesOfItsClipsAndNoPassword)
{
    const QStringList clips = numberedClips();
    ASSERT_EQ(clips.size(), 5) << "ffmpeg made the clips";
    MasterAndReceiver pair(QStringLiteral("slave"), slaveRole);
    ASSERT_NE(pair.port, 0) << pair.master.process->said().toStdString();
    if (!pair.hidden)
        GTEST_SKIP() << "no mount namespace for the slave: " << pair.receiver->process->said().toStdString();
    Station &master = pair.master;
    Station &slave = *pair.receiver;
    const quint16 port = pair.port;
    Station rogue(QStringLiteral("rogue"), slaveRole, "another group's secret",
                  {{QStringLiteral("OV_STATION_CONNECT"), QString::number(port)},
                   {QStringLiteral("OV_STATION_JOIN_MS"), QStringLiteral("5000")}});
    ASSERT_TRUE(slave.process->waitFor(QStringLiteral("joined"))) << slave.process->said().toStdString();
    ASSERT_TRUE(rogue.process->waitFor(QStringLiteral("refused"))) << rogue.process->said().toStdString();

    QTemporaryDir show;
    master.process->send(QStringLiteral("make %1").arg(show.path()));
    ASSERT_TRUE(master.process->waitFor(QStringLiteral("made "))) << master.process->said().toStdString();
    const QString made = master.process->valueAfter(QStringLiteral("made"));
    ASSERT_TRUE(made.startsWith(QStringLiteral("5 1 {"))) << made.toStdString();
    const QString guid = made.section(QLatin1Char(' '), 2);

    master.process->send("sync 127.0.0.1:slave");
    ASSERT_TRUE(master.process->waitFor(QStringLiteral("synced "), 150000)) << master.process->said().toStdString();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return Station::lineValue(slave.state(), "received") == "5"; },
                                        receiveTimeoutMs))
        << slave.process->said().left(6000).toStdString() << master.process->said().right(3000).toStdString();

    const QString state = slave.state();
    EXPECT_EQ(Station::lineValue(state, "missing"), "0") << state.toStdString();
    EXPECT_EQ(Station::lineValue(state, "password"), "[]") << "no password reaches the slave's settings";
    EXPECT_EQ(Station::lineValue(state, "level"), "9") << "the settings that sync to a slave do";
    const QString mainFile = Station::lineValue(state, "mainfile");
    QFile file(mainFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << state.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(guid)) << "the master's project";
    for (const char *absent : {"pw-7391", "Password", "send_path", "syncid", "md5"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;

    // Every clip is named by a local copy in the slave's media cache folder
    // with the master's content.
    const QString cacheFolder = slave.home.filePath(QStringLiteral("MediaCache"));
    const QRegularExpression paths(QStringLiteral("path=\"([^\"]+)\""));
    QStringList copies;
    for (auto match = paths.globalMatch(text); match.hasNext();) {
        const QString path = match.next().captured(1);
        if (path.endsWith(QLatin1String(".mp4")))
            copies.append(path);
    }
    ASSERT_EQ(copies.size(), 5) << text.left(4000).toStdString();
    QStringList wanted, found;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(copies[i].startsWith(cacheFolder + QLatin1Char('/'))) << copies[i].toStdString();
        wanted.append(SyncTest::md5sumOf(clips[i]));
        found.append(SyncTest::md5sumOf(copies[i]));
    }
    wanted.sort();
    found.sort();
    EXPECT_EQ(found, wanted);

    // Handed to the process without the secret, the project goes nowhere.
    master.process->send("sync 127.0.0.1:rogue");
    ASSERT_TRUE(master.process->waitFor(QStringLiteral("synced sync 127.0.0.1:rogue"), 150000));
    const QString rogueState = rogue.state();
    EXPECT_EQ(Station::lineValue(rogueState, "received"), "0");
    EXPECT_EQ(Station::lineValue(rogueState, "mainfile"), "none");
    EXPECT_EQ(Station::lineValue(rogueState, "level"), "1");
    EXPECT_TRUE(QDir(rogue.home.filePath(QStringLiteral("MediaCache"))).entryList(QDir::Files).isEmpty());
}

TEST(ProjectSyncStations, ABackupPlaysItsLocalCopyOfTheMastersClipInStepWithTheMaster)
{
    const QStringList clips = numberedClips();
    ASSERT_EQ(clips.size(), 5) << "ffmpeg made the clips";
    MasterAndReceiver pair(QStringLiteral("backup"), backupRole);
    ASSERT_NE(pair.port, 0) << pair.master.process->said().toStdString();
    if (!pair.hidden)
        GTEST_SKIP() << "no mount namespace for the backup";
    ASSERT_TRUE(pair.joined()) << pair.receiver->process->said().toStdString();
    Station &master = pair.master;
    Station &backup = *pair.receiver;

    QTemporaryDir show;
    master.process->send(QStringLiteral("make %1").arg(show.path()));
    ASSERT_TRUE(master.process->waitFor(QStringLiteral("made 5 1 "))) << master.process->said().toStdString();
    // The master picks the connected backup itself.
    master.process->send("select");
    ASSERT_TRUE(master.process->waitFor(QStringLiteral("selected"), 150000)) << master.process->said().toStdString();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return Station::lineValue(backup.state(), "received") == "5"; },
                                        receiveTimeoutMs))
        << backup.state().toStdString() << master.process->said().right(3000).toStdString()
        << backup.process->said().right(6000).toStdString();

    master.process->send("stage 2");
    backup.process->send("stage 2");
    ASSERT_TRUE(master.process->waitFor(QStringLiteral("stage ready"))) << master.process->said().toStdString();
    ASSERT_TRUE(backup.process->waitFor(QStringLiteral("stage ready"))) << backup.process->said().toStdString();
    const QString copy = backup.process->valueAfter(QStringLiteral("clip"));
    EXPECT_TRUE(copy.startsWith(backup.home.filePath(QStringLiteral("MediaCache")))) << copy.toStdString();
    EXPECT_EQ(SyncTest::md5sumOf(copy), SyncTest::md5sumOf(clips[2]));

    master.process->send("add");
    ASSERT_TRUE(master.process->waitFor(QStringLiteral("added"), 60000)) << master.process->said().toStdString();
    ASSERT_TRUE(backup.process->waitFor(QStringLiteral(" plays at "), 60000)) << backup.process->said().toStdString();
    const auto starts = ProgramFileStation::sampleBoth(*master.process, *backup.process, framePeriodMs, clipFrames(2));
    ASSERT_TRUE(starts.sampled);
    ASSERT_GE(starts.firstReads, 20) << master.process->said().right(3000).toStdString();
    ASSERT_GE(starts.secondReads, 20) << backup.process->said().right(3000).toStdString();
    const qint64 masterStart = starts.first;
    const qint64 backupStart = starts.second;
    std::printf("clip start: master %lld, backup %lld (ms of the wall clock)\n", static_cast<long long>(masterStart),
                static_cast<long long>(backupStart));
    EXPECT_LE(ProgramFileStation::startGap(masterStart, backupStart, framePeriodMs, clipFrames(2)), framePeriodMs)
        << "the master's clip started at " << masterStart << ", the backup's copy at " << backupStart;
}

} // namespace ProjectStations
