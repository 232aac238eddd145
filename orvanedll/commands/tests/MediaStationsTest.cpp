// Two stations as separate processes on 127.0.0.1, each on its own station
// core (the master relating with the other), with a real media library and
// the player core's media-information reader: files added on the
// master become items under the same GUIDs on the other station (a backup,
// which content commands reach, called the slave below), whose durations
// equal ffprobe's; stream addresses outside the stream schemes sent from the
// master are refused and logged on the slave; and a move that would make the
// library tree cyclic is refused on both.
#include "LibraryCommandsTestSupport.h"
#include "OvStationProcess.h"

#include "commands/MediaAddFile.h"
#include "commands/MediaAddGroup.h"
#include "commands/MediaAddNetLiveStream.h"
#include "commands/MediaMoveMediaNodes.h"

#include "media/E_MediaType.h"
#include "media/OvVideoPlayerLoader.h"

#include "network/tests/OvLockStepCoreStation.h"
#include "shell/OvSDNetwork.h"
#include "support/OvMediaGenerators.h"
#include "support/OvTestPaths.h"

#include <QProcess>
#include <QRegularExpression>

#include <dlfcn.h>

namespace MediaStationsTest {

using CommandsTest::say;
using CommandsTest::StationProcess;

// The project's media library, loaded with the same GUID on every station.
const QString mediaGroupId = QStringLiteral("{5B0E6C1A-3F0D-4C59-9A57-1D2E3F4A5B6C}");
const QString outerId = QStringLiteral("{5B0E6C1A-3F0D-4C59-9A57-00000000000A}");
const QString innerId = QStringLiteral("{5B0E6C1A-3F0D-4C59-9A57-00000000000B}");
const QString stationCase = QStringLiteral("MediaStations.DISABLED_StationProcess");
// Content commands go to the first and third peer groups: backups and
// display stations. The receiving station here is a backup.
constexpr int backupRole = 4;
constexpr int masterRole = 2;

// The player binding's place, taken by the built player core's
// media-information reader.
class FileInfoLoader : public OvVideoPlayerLoader
{
public:
    FileInfoLoader()
    {
        const QByteArray path = (OvTest::playerCoreLibraryPath()).toLocal8Bit();
        m_handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle)
            m_reader = reinterpret_cast<GetFileInfoFn>(dlsym(m_handle, "GetFileInfo"));
    }
    GetFileInfoFn fileInfoReader() override { return m_reader; }

private:
    void *m_handle = nullptr;
    GetFileInfoFn m_reader = nullptr;
};

QString parentOf(const QString &guid)
{
    auto *node = OvSafeObject::castGet<OvMediaNode>(guid);
    return node && node->parent() ? node->parent()->safeId() : QStringLiteral("none");
}

void runLine(OvMediaLibraryManager &library, const QString &line)
{
    const QString argument = line.section(QLatin1Char(' '), 1);
    if (line.startsWith(QLatin1String("add "))) {
        const QStringList paths = argument.split(QLatin1Char('|'));
        QStringList ids;
        for (int i = 0; i < paths.size(); ++i)
            ids.append(createGuid());
        auto command = std::make_shared<CmdImpl::Media::AddFile>(mediaGroupId, paths, ids, -1);
        OvCMD::executeCommand(command);
        for (OvMediaItemBase *item : command->result())
            say(QStringLiteral("added %1 %2").arg(item->safeId(), item->path()));
    } else if (line.startsWith(QLatin1String("duration "))) {
        const auto ready = [&argument] {
            auto *item = OvSafeObject::castGet<OvMediaItemBase>(argument);
            return item && item->initState() != IS_Initialising;
        };
        InvokerHelper::waitUntil(60000, ready);
        auto *item = OvSafeObject::castGet<OvMediaItemBase>(argument);
        say(QStringLiteral("duration %1 %2 in %3 state %4")
                .arg(argument)
                .arg(item ? item->record()->duration : -1)
                .arg(parentOf(argument))
                .arg(item ? item->initState() : -1));
    } else if (line.startsWith(QLatin1String("stream "))) {
        // Sent as a station that does not check its own addresses would.
        const CmdImpl::Media::AddNetLiveStream command(createGuid(), mediaGroupId, argument);
        OvSDNetwork *network = OvSDNetwork::shared();
        const int reached = network->relatedConnectionNames(4 | 8 | 16).size();
        network->forwardCommand(4 | 8 | 16, command.type(), command.args());
        say(QStringLiteral("stream sent to %1").arg(reached));
    } else if (line == QLatin1String("groups")) {
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(outerId, "外", 1, mediaGroupId, -1, false, true));
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(innerId, "内", 1, outerId, -1, false, true));
        say(QStringLiteral("groups made"));
    } else if (line == QLatin1String("cycle")) {
        auto move = std::make_shared<CmdImpl::Media::MoveMediaNodes>(QStringList{outerId}, innerId,
                                                                     CmdImpl::Media::MoveMediaNodes::Into);
        OvCMD::executeCommand(move);
        say(QStringLiteral("cycle refused %1").arg(move->refused().size()));
    } else if (line == QLatin1String("tree")) {
        say(QStringLiteral("tree outer in %1 inner in %2 items %3")
                .arg(parentOf(outerId), parentOf(innerId))
                .arg(library.itemCount()));
    }
}

// A station process: started by the test below with its name, role, the
// secret and the port of the station to join in its environment.
int runStation()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    InvokerHelper::initOnLoad();
    FileInfoLoader loader;
    OvVideoPlayerLoader::install(&loader);
    int result = 0;
    {
        OvMediaLibraryManager library;
        library.createGroup(mediaGroupId, QStringLiteral("素材"), 1, nullptr, -1, false, true);
        say(QStringLiteral("reader %1").arg(loader.fileInfoReader() ? "yes" : "no"));
        NetworkTest::CoreEnvironmentStation station(false);
        result = station.runLines([&library](const QString &line) { runLine(library, line); });
    }
    OvVideoPlayerLoader::install(nullptr);
    return result;
}

// ffprobe's duration of the file in milliseconds, -1 when it gives none.
qint64 probedMs(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration", "-of",
                                            "default=noprint_wrappers=1:nokey=1", path});
    if (!probe.waitForFinished(30000))
        return -1;
    bool ok = false;
    const double seconds = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? qRound64(seconds * 1000.0) : -1;
}

TEST(MediaStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

TEST(MediaStations, FilesStreamsAndMovesFromTheMasterOnTheSlave)
{
    QTemporaryDir clips;
    const QStringList paths{clips.filePath("first.mp4"), clips.filePath("second.mkv"), clips.filePath("third.mov")};
    const double seconds[] = {1.0, 1.6, 2.4};
    for (int i = 0; i < paths.size(); ++i)
        ASSERT_TRUE(MediaTest::makeVideoWithAudio(paths.at(i), seconds[i])) << paths.at(i).toStdString();

    // The master relates with the other station, a backup, on its own.
    NetworkTest::CoreStationPair pair(stationCase, backupRole, masterRole);
    StationProcess &master = pair.master;
    StationProcess &slave = pair.slave;
    ASSERT_EQ(slave.valueAfter("reader"), "yes") << "libMediaPlayCore.so not built";
    ASSERT_TRUE(pair.joined()) << pair.all().toStdString();

    // Files: the same GUIDs on both, durations from the real reader.
    master.send("add " + paths.join('|'));
    ASSERT_TRUE(master.waitFor("sent 217 flags 20 to 1")) << master.said().toStdString();
    ASSERT_TRUE(master.waitFor("third.mov")) << master.said().toStdString();
    ASSERT_EQ(master.count("added "), 3) << master.said().toStdString();
    const QRegularExpression addedLine(QStringLiteral("added (\\{[^}]+\\}) (\\S+)"));
    auto added = addedLine.globalMatch(master.said());
    int checked = 0;
    while (added.hasNext()) {
        const QRegularExpressionMatch match = added.next();
        const QString id = match.captured(1);
        const qint64 expected = probedMs(match.captured(2));
        ASSERT_GT(expected, 0) << match.captured(2).toStdString();
        for (StationProcess *station : {&slave, &master}) {
            station->send("duration " + id);
            const QString answer = station->valueAfter("duration " + id);
            const QStringList parts = answer.split(' ');
            ASSERT_EQ(parts.size(), 5) << answer.toStdString() << station->said().toStdString();
            EXPECT_LE(qAbs(parts.at(0).toLongLong() - expected), 1) << match.captured(2).toStdString() << " ffprobe "
                                                                    << expected << " station " << answer.toStdString();
            EXPECT_EQ(parts.at(2), mediaGroupId);
            EXPECT_EQ(parts.at(4), QString::number(IS_Ready));
        }
        ++checked;
    }
    EXPECT_EQ(checked, 3);

    // Stream addresses that would read local files are refused on the slave.
    master.send("stream concat:/etc/passwd|/etc/hosts");
    master.send("stream file:///etc/passwd");
    ASSERT_TRUE(master.waitFor("stream sent to 1"));
    ASSERT_TRUE(slave.waitFor("file:///etc/passwd is not a stream address")) << slave.said().toStdString();
    EXPECT_EQ(slave.count("is not a stream address"), 2) << slave.said().toStdString();

    // A group moved into its own sub-group: refused on both.
    master.send("groups");
    ASSERT_TRUE(master.waitFor("groups made"));
    master.send("tree");
    const QString before = master.valueAfter("tree");
    ASSERT_EQ(before, QStringLiteral("outer in %1 inner in %2 items 3").arg(mediaGroupId, outerId));
    master.send("cycle");
    ASSERT_TRUE(master.waitFor("cycle refused 1")) << master.said().toStdString();
    ASSERT_TRUE(master.waitFor("sent 207 flags 20 to 1")) << master.said().toStdString();
    ASSERT_TRUE(slave.waitFor("it is the target or holds it")) << slave.said().toStdString();
    slave.send("tree");
    EXPECT_EQ(slave.valueAfter("tree"), before) << "the slave's library is the master's, and whole";
    EXPECT_EQ(slave.count("sent "), 0) << "a received command is not sent on";
}

} // namespace MediaStationsTest
