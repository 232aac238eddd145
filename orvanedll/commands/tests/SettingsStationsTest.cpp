// Two stations as separate processes on 127.0.0.1, each on its own station
// core and holding the same clock and prize-draw items (as a loaded project
// does) and playing the clock on its own real player core: a clock's new
// settings made on the master reach the other station, whose clock draws
// the same picture and whose core reads back the same output; and a draw
// started and stopped on the master gets its winner drawn there only, so
// both stations show the same name. A setting reaches a station only from
// the station that controls it: another master of the group cannot take
// the station over, so its setting goes to no station, and a process
// without the secret reaches no station at all.
#include "CoreProgramFixture.h"
#include "OvCommandsTestSupport.h"
#include "OvStationProcess.h"

#include "commands/MediaLotterySetting.h"
#include "commands/MediaNumClockSetting.h"
#include "commands/MediaSubtitleSetting.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvNumClockMediaItem.h"
#include "media/OvPlayerHostCallback.h"
#include "media/OvSubtitleMediaItem.h"

#include "../../network/tests/OvLockStepCoreStation.h"

#include "invoker/InvokerHelper.h"
#include "shell/OvSDNetwork.h"
#include "support/OvQtPrinters.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

namespace SettingsStationsTest {

using CommandsTest::say;
using CommandsTest::StationProcess;

const QString clockId = QStringLiteral("{7C1D2E3F-0A1B-4C2D-8E3F-00000000C10C}");
const QString lotteryId = QStringLiteral("{7C1D2E3F-0A1B-4C2D-8E3F-00000000D4A3}");
const QString subtitleId = QStringLiteral("{7C1D2E3F-0A1B-4C2D-8E3F-00000000503B}");
const QString stationCase = QStringLiteral("SettingsStations.DISABLED_StationProcess");
constexpr int backupRole = 4;
constexpr int masterRole = 2;

QString pictureHash(const QImage &picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(pixels.constBits()), int(pixels.sizeInBytes())),
                                 QCryptographicHash::Md5)
            .toHex());
}

// The clock on a program of the station's own real player core.
struct ClockOnCore
{
    explicit ClockOnCore(OvNumClockMediaItem &clock)
    {
        player = OvTest::PlayerCoreLibrary::player();
        if (!player)
            return;
        OvVideoPlayerLoader::install(&loader);
        // The core pulls the clock's pictures through the host callback.
        attached = OvPlayerHostCallback::attach(player);
        stage = std::make_unique<CommandsTest::CoreRealStage>(player, 640, 120);
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("clock"));
        if (!stage->isMade() || !program->createProgCoreObj(player))
            return;
        program->open(stage.get(), true);
        placed = CommandsTest::placeOn(*program, &clock, OvPointRectGeometry::rectAt(0, 0, 640, 120), 0) != nullptr
                 && program->play(0) == S_OK;
    }
    ~ClockOnCore()
    {
        if (program)
            program->close();
        program.reset();
        stage.reset();
        if (attached)
            OvPlayerHostCallback::detach(player);
        OvVideoPlayerLoader::install(nullptr);
    }
    // The output read back, once two reads 100 ms apart agree.
    QString settledPicture()
    {
        QString last, now;
        for (int attempt = 0; attempt < 50; ++attempt) {
            const QImage shot = stage->readBack(folder.filePath(QStringLiteral("out.png")));
            now = shot.isNull() ? QString() : pictureHash(shot) + QStringLiteral(" lit %1").arg(litPixels(shot));
            if (!now.isEmpty() && now == last) {
                if (const QString keep = qEnvironmentVariable("OV_KEEP_SHOTS"); !keep.isEmpty())
                    shot.save(keep + QStringLiteral("/clock_core_%1.png").arg(qEnvironmentVariable("OV_STATION_NAME")));
                return now;
            }
            last = now;
            InvokerHelper::waitUntil(100, [] { return false; });
        }
        return QStringLiteral("unsettled");
    }
    static int litPixels(const QImage &shot)
    {
        int lit = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                lit += qGray(shot.pixel(x, y)) > 100;
        return lit;
    }

    IVideoPlayerCOM *player = nullptr;
    MediaTest::RealPlayerLoader loader;
    std::unique_ptr<CommandsTest::CoreRealStage> stage;
    std::unique_ptr<OvProgramItem> program;
    bool attached = false;
    bool placed = false;
    QTemporaryDir folder;
};

st_SubtitleMediaStru subtitleText(const QString &text)
{
    st_SubtitleMediaStru record;
    record.text = text;
    return record;
}

// "subtitle <text>" sets the subtitle's text here and on the stations this
// one controls, "rogue
// <text>" sends that setting to every station this one is connected with
// (a station that proved the secret both ways) once there is one or 5 s
// passed, "subtitletext" tells the subtitle's text. False for a line of
// another kind.
bool runSubtitleLine(OvSubtitleMediaItem &subtitle, const QString &line)
{
    const QString text = line.section(QLatin1Char(' '), 1);
    if (line.startsWith(QLatin1String("subtitle "))) {
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::SubtitleSetting>(&subtitle, subtitleText(text)));
        say(QStringLiteral("subtitle set"));
    } else if (line.startsWith(QLatin1String("rogue "))) {
        OvSDNetwork *network = OvSDNetwork::shared();
        OvTest::turnEventsUntil([network] { return !network->connectionNames(OvSDNetwork::allRoles).isEmpty(); },
                                5000);
        const QStringList everyone = network->connectionNames(OvSDNetwork::allRoles);
        const CmdImpl::Media::SubtitleSetting setting(&subtitle, subtitleText(text));
        network->sendCommandTo(everyone, setting.type(), setting.args());
        say(QStringLiteral("rogue sent %1").arg(everyone.size()));
    } else if (line == QLatin1String("subtitletext")) {
        say(QStringLiteral("subtitletext %1").arg(subtitle.subtitleRecord().text));
    } else {
        return false;
    }
    return true;
}

void runLine(OvNumClockMediaItem &clock, OvLotteryMediaItem &lottery, ClockOnCore &core, const QString &line)
{
    if (line == QLatin1String("corepicture")) {
        say(QStringLiteral("corepicture %1").arg(core.placed ? core.settledPicture() : QStringLiteral("no core")));
        return;
    }
    if (line == QLatin1String("clock")) {
        // The date only, so both stations draw the same picture.
        st_ClockMediaStru look = clock.clockRecord();
        look._bTime = false;
        look._bDate = true;
        look._bWeek = true;
        look._bLunarDate = false;
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::NumClockSetting>(&clock, look));
        say(QStringLiteral("clock set"));
    } else if (line == QLatin1String("clockpicture")) {
        const QImage picture = clock.currentImage(nullptr, true);
        say(QStringLiteral("clockpicture %1 %2x%3 week %4")
                .arg(pictureHash(picture))
                .arg(picture.width())
                .arg(picture.height())
                .arg(clock.clockRecord()._bWeek));
    } else if (line == QLatin1String("lottery")) {
        st_LotterySetting setting;
        setting.name = QStringLiteral("年会");
        setting.loadPersons({"甲.jpg", "乙.jpg", "丙.jpg", "丁.jpg", "戊.jpg", "己.jpg"});
        setting.prizes = {{QStringLiteral("一等奖"), 3, 0}};
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::LotterySetting>(&lottery, setting));
        say(QStringLiteral("lottery set"));
    } else if (line == QLatin1String("draw")) {
        lottery.pick();
        InvokerHelper::waitUntil(3000, [&lottery] { return lottery.state() == 2; });
        InvokerHelper::waitUntil(300, [] { return false; });
        lottery.pick();
        InvokerHelper::waitUntil(3000, [&lottery] { return lottery.state() == 0; });
        say(QStringLiteral("drew"));
    } else if (line == QLatin1String("winner")) {
        // The pool in its roll order: the same on both stations.
        QStringList left = QStringList(lottery.pool().toList());
        say(QStringLiteral("winner %1 left %2 drawing %3")
                .arg(lottery.shownWinner(), left.join(','))
                .arg(lottery.state() != 0));
    }
}

int runStation()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    InvokerHelper::initOnLoad();
    OvNumClockMediaItem clock(clockId);
    OvLotteryMediaItem lottery(lotteryId);
    OvSubtitleMediaItem subtitle(subtitleId, subtitleText(QStringLiteral("before")));
    ClockOnCore core(clock);
    say(QStringLiteral("core %1").arg(core.placed ? "yes" : "no"));
    NetworkTest::CoreEnvironmentStation station(false);
    return station.runLines([&](const QString &line) {
        if (!runSubtitleLine(subtitle, line))
            runLine(clock, lottery, core, line);
    });
}

TEST(SettingsStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

// A backup and the master that relates with it on its own, both with the
// station secret, each on its own core.
struct ProvenPair : NetworkTest::CoreStationPair
{
    ProvenPair() : CoreStationPair(stationCase, backupRole, masterRole) {}

    QString backupPort() const { return environment.slaves.front().value(QStringLiteral("OV_STATION_PORT")); }
};

TEST(SettingsStations, AClockSettingAndADrawnWinnerFromTheMasterOnTheSlave)
{
    ProvenPair pair;
    ASSERT_TRUE(pair.joined()) << pair.all().toStdString();
    StationProcess &slave = pair.slave;
    StationProcess &master = pair.master;

    slave.send("clockpicture");
    const QString before = slave.valueAfter("clockpicture");
    master.send("clock");
    ASSERT_TRUE(master.waitFor("sent 231 flags 20 to 1")) << master.said().toStdString();
    master.send("clockpicture");
    const QString drawn = master.valueAfter("clockpicture");
    ASSERT_TRUE(drawn.endsWith("week 1")) << drawn.toStdString();
    // The slave runs the command once it arrives: ask until it did.
    QString slaveDrawn;
    for (int attempt = 0; attempt < 100 && !slaveDrawn.endsWith("week 1"); ++attempt) {
        slave.send("clockpicture");
        slave.waitFor(QStringLiteral("clockpicture"), 1000);
        const QStringList lines = slave.said().split('\n').filter("clockpicture ");
        slaveDrawn = lines.isEmpty() ? QString() : lines.last().section("clockpicture ", 1).trimmed();
        if (!slaveDrawn.endsWith("week 1"))
            InvokerHelper::waitUntil(100, [] { return false; });
    }
    EXPECT_EQ(slaveDrawn, drawn) << "the slave's clock draws the master's picture";
    EXPECT_NE(before, drawn);
    ASSERT_EQ(master.valueAfter("core"), "yes") << "the player core was not built";
    master.send("corepicture");
    slave.send("corepicture");
    const QString masterOut = master.valueAfter("corepicture");
    const QString slaveOut = slave.valueAfter("corepicture");
    ASSERT_TRUE(masterOut.contains(" lit ")) << masterOut.toStdString();
    EXPECT_GT(masterOut.section(" lit ", 1).toInt(), 200) << "the clock's text is on the output";
    EXPECT_EQ(slaveOut, masterOut) << "both player cores read back the same redrawn clock";

    master.send("lottery");
    ASSERT_TRUE(master.waitFor("sent 248 flags 20 to 1")) << master.said().toStdString();
    master.send("draw");
    ASSERT_TRUE(master.waitFor("drew"));
    ASSERT_TRUE(master.waitFor("sent 254 flags 20 to 1")) << master.said().toStdString();
    master.send("winner");
    const QString masterWinner = master.valueAfter("winner");
    ASSERT_FALSE(masterWinner.startsWith("left")) << "the master drew a winner: " << masterWinner.toStdString();
    QString slaveWinner;
    for (int attempt = 0; attempt < 100 && slaveWinner != masterWinner; ++attempt) {
        slave.send("winner");
        slave.waitFor(QStringLiteral("winner "), 1000);
        const QStringList lines = slave.said().split('\n').filter("winner ");
        slaveWinner = lines.isEmpty() ? QString() : lines.last().section("winner ", 1).trimmed();
        if (slaveWinner != masterWinner)
            InvokerHelper::waitUntil(100, [] { return false; });
    }
    EXPECT_EQ(slaveWinner, masterWinner) << "the same winner and the same candidates left on both";
    EXPECT_EQ(slave.count("sent 254"), 0) << "the slave drew no winner of its own";
}

TEST(SettingsStations, ASubtitleSettingFromTheMasterChangesTheSlaveAndOthersAreRefused)
{
    ProvenPair pair;
    ASSERT_TRUE(pair.joined()) << pair.all().toStdString();
    StationProcess &slave = pair.slave;
    StationProcess &master = pair.master;

    master.send("subtitle from the master");
    ASSERT_TRUE(master.waitFor("sent 230 flags 20 to 1")) << master.said().toStdString();
    ASSERT_EQ(slave.askUntil("subtitletext", "from the master"), QStringLiteral("from the master"))
        << slave.said().toStdString();

    // Another master of the group, proven both ways, would relate with the
    // slave and sets the subtitle as its own user would; a process without
    // the secret, claiming to be a master, sends the setting to every
    // station it is connected with.
    QMap<QString, QString> looksForTheSlave{{QStringLiteral("OV_STATION_TARGETS"), pair.backupPort()}};
    StationProcess stranger(stationCase, pair.homes.filePath("stranger"), "stranger", masterRole, "not-the-secret", 0,
                            looksForTheSlave);
    looksForTheSlave.insert(QStringLiteral("OV_STATION_SLAVES"), QStringLiteral("%1:slave").arg(backupRole));
    StationProcess other(stationCase, pair.homes.filePath("other"), "other", masterRole, pair.secret, 0,
                         looksForTheSlave);
    ASSERT_NE(other.port(), 0) << other.said().toStdString();
    ASSERT_NE(stranger.port(), 0) << stranger.said().toStdString();
    ASSERT_TRUE(slave.waitFor("本机已被127.0.0.1:master连接, 拒绝: 127.0.0.1:other"))
        << "the slave's controlling station keeps it" << slave.said().toStdString();
    other.send("subtitle from another master");
    EXPECT_TRUE(other.waitFor("sent 230 flags 20 to 0")) << other.said().toStdString();
    ASSERT_TRUE(slave.waitFor("did not prove the station secret")) << slave.said().toStdString();
    stranger.send("rogue from a stranger");
    EXPECT_TRUE(stranger.waitFor("rogue sent 0")) << "a station that proved no secret is no connection to send on"
                                                  << stranger.said().toStdString();
    EXPECT_EQ(slave.askUntil("subtitletext", "from the master"), QStringLiteral("from the master"))
        << slave.said().toStdString();
    EXPECT_EQ(slave.count("sent 230"), 0) << "a received command is not sent on";
}

} // namespace SettingsStationsTest
