// Two stations as separate processes on 127.0.0.1, each on its own station
// core and holding the same prize draw of twelve photos and showing it on a
// program of its own real player core: F7 on the master starts the draw and
// stops it, that station alone chooses the winner and both it and the
// backup it controls record it with the same roll order; the cores' output
// shows the winner picture in the draw mode and the current prize's block
// in the result mode; a give-up on the master frees the place on both.
#include "CoreProgramFixture.h"
#include "OvCommandsTestSupport.h"
#include "OvStationProcess.h"

#include "commands/MediaLotteryGiveup.h"
#include "commands/MediaLotteryShortcut.h"
#include "commands/MediaLotterySetting.h"
#include "commands/ProgramFileLotteryModeChange.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvLotteryPainter.h"
#include "media/OvMediaManager.h"
#include "media/OvPlayerHostCallback.h"
#include "programs/OvProgramLotteryItem.h"
#include "shell/OvShortCutManager.h"
#include "stage/OvPointRectGeometry.h"

#include "invoker/InvokerHelper.h"
#include "process/OvXvfbDisplay.h"
#include "support/OvBusRecorder.h"
#include "../../network/tests/OvLockStepCoreStation.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

namespace LotteryStationsTest {

using CommandsTest::say;
using CommandsTest::StationProcess;

const QString lotteryId = QStringLiteral("{7C1D2E3F-0A1B-4C2D-8E3F-00000000D4A4}");
const QString stationCase = QStringLiteral("LotteryStations.DISABLED_StationProcess");
// The master's commands travel to the backup it controls.
constexpr int backupRole = 4;
constexpr int masterRole = 2;
constexpr int width = OvLotteryMediaItem::pictureWidth;
constexpr int height = OvLotteryMediaItem::pictureHeight;

// The media library as the F7 key sees it: this one draw.
struct OneDrawLibrary : OvMediaManager
{
    QList<OvMediaItemBase *> mediaItemsOfType(int typeMask) const override
    {
        return (typeMask & MT_Lottery) ? QList<OvMediaItemBase *>{draw} : QList<OvMediaItemBase *>();
    }
    OvMediaItemBase *draw = nullptr;
};

// The share of wrong pixels among the expected picture's opaque pixels
// (their colour, near) and among its clear ones (the canvas's black).
double mismatch(const QImage &expected, const QImage &shot)
{
    if (shot.size() != expected.size())
        return 1.0;
    int wrong = 0;
    int compared = 0;
    for (int y = 1; y < expected.height() - 1; y += 2) {
        for (int x = 1; x < expected.width() - 1; x += 2) {
            const QRgb want = expected.pixel(x, y);
            if (qAlpha(want) != 0 && qAlpha(want) != 255)
                continue;
            const QRgb target = qAlpha(want) == 0 ? qRgb(0, 0, 0) : want;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = OvTest::nearColour(shot.pixel(x + dx, y + dy), target);
            ++compared;
            wrong += !near;
        }
    }
    return compared ? double(wrong) / compared : 1.0;
}

// The draw on a program of the station's own real player core.
struct DrawOnCore
{
    explicit DrawOnCore(OvLotteryMediaItem &draw) : draw(draw)
    {
        player = OvTest::PlayerCoreLibrary::player();
        if (!player)
            return;
        OvVideoPlayerLoader::install(&loader);
        attached = OvPlayerHostCallback::attach(player);
        stage = std::make_unique<CommandsTest::CoreRealStage>(player, width, height);
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("draw"));
        if (!stage->isMade() || !program->createProgCoreObj(player))
            return;
        program->open(stage.get(), true);
        file = dynamic_cast<OvProgramLotteryItem *>(
            CommandsTest::placeOn(*program, &draw, OvPointRectGeometry::rectAt(0, 0, width, height), 0));
        placed = file && program->play(0) == S_OK;
    }
    ~DrawOnCore()
    {
        if (program)
            program->close();
        program.reset();
        stage.reset();
        if (attached)
            OvPlayerHostCallback::detach(player);
        OvVideoPlayerLoader::install(nullptr);
    }
    // What the mode shows now, drawn here.
    QImage expected() const
    {
        const st_LotterySetting setting = draw.setting(false);
        const QVector<st_LotteryRecord> records = draw.records(true);
        if (file->lotteryDisplayMode() == 0) {
            QImage picture(width, height, QImage::Format_ARGB32);
            OvLotteryPainter::drawWinner(picture, setting.persons.find(draw.shownWinner()),
                                         setting.persons.first().value.photo.size());
            return picture;
        }
        QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
        OvLotteryPainter::drawResult(picture, {{draw.currentPrize(), draw.winners().value(draw.currentPrize())}}, 0);
        return picture.convertToFormat(QImage::Format_ARGB32);
    }
    // The output read back until it matches what the mode shows (the core
    // takes a few frames to show a new picture); the last share of wrong
    // pixels.
    double readBackMismatch()
    {
        double last = 1.0;
        for (int attempt = 0; attempt < 40 && last > 0.03; ++attempt) {
            const QImage shot = stage->readBack(folder.filePath(QStringLiteral("out.png")));
            last = mismatch(expected(), shot.convertToFormat(QImage::Format_ARGB32));
            if (last > 0.03)
                InvokerHelper::waitUntil(150, [] { return false; });
            else if (const QString keep = qEnvironmentVariable("OV_KEEP_SHOTS"); !keep.isEmpty())
                shot.save(keep + QStringLiteral("/lottery_core_%1_mode%2.png")
                                     .arg(qEnvironmentVariable("OV_STATION_NAME"))
                                     .arg(file->lotteryDisplayMode()));
        }
        return last;
    }

    OvLotteryMediaItem &draw;
    IVideoPlayerCOM *player = nullptr;
    MediaTest::RealPlayerLoader loader;
    std::unique_ptr<CommandsTest::CoreRealStage> stage;
    std::unique_ptr<OvProgramItem> program;
    OvProgramLotteryItem *file = nullptr;
    bool attached = false;
    bool placed = false;
    QTemporaryDir folder;
};

QString drawState(const OvLotteryMediaItem &draw)
{
    QStringList records;
    for (const st_LotteryRecord &record : draw.records(true))
        records.append(record.person + QLatin1Char(':') + record.prize + (record.givenUp ? ":gave-up" : ""));
    return QStringLiteral("pool=%1 records=%2 current=%3 places=%4")
        .arg(QStringList(draw.pool().toList()).join(','), records.join(','), draw.currentPrize())
        .arg(draw.hasPlacesLeft());
}

void runLine(OvLotteryMediaItem &draw, DrawOnCore &core, OvShortCutManager &keys, QWidget &window,
             const QString &line)
{
    const QString argument = line.section(QLatin1Char(' '), 1);
    if (line.startsWith(QLatin1String("setup "))) {
        st_LotterySetting setting;
        setting.name = QStringLiteral("年会");
        setting.folder = argument;
        QStringList files = st_LotterySetting::pictureFiles(argument);
        files.sort();
        setting.loadPersons(files);
        setting.prizes = {{QStringLiteral("一等奖"), 1, 0}, {QStringLiteral("二等奖"), 3, 0}};
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::LotterySetting>(&draw, setting));
        say(QStringLiteral("set"));
    } else if (line.startsWith(QLatin1String("mode "))) {
        // Each station's file is its own: the mode changes here only.
        OvBusRecorder bus{CmdImpl::ProgramFile::LotteryModeChange::displayModeChanged};
        OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::LotteryModeChange>(core.file, argument.toInt()));
        InvokerHelper::waitUntil(2000, [&bus] { return !bus.pointers.isEmpty(); });
        say(QStringLiteral("mode %1 told %2")
                .arg(core.file->lotteryDisplayMode())
                .arg(bus.pointers.value(0) == static_cast<void *>(core.file)));
    } else if (line == QLatin1String("f7")) {
        say(QStringLiteral("f7 %1").arg(keys.activate(QStringLiteral("F7"))));
    } else if (line == QLatin1String("f7key")) {
        // The key itself, pressed on the X display into the station's window.
        window.activateWindow();
        const int pressed = QProcess::execute(
            QStringLiteral("xdotool"),
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window.winId()),
             QStringLiteral("key"), QStringLiteral("F7")});
        say(QStringLiteral("f7key %1").arg(pressed));
    } else if (line == QLatin1String("state")) {
        say(QStringLiteral("state %1").arg(draw.state()));
    } else if (line == QLatin1String("draw")) {
        say(QStringLiteral("draw %1 winner=%2").arg(drawState(draw), draw.shownWinner()));
    } else if (line == QLatin1String("giveup")) {
        const QVector<st_LotteryRecord> records = draw.records(false);
        if (!records.isEmpty())
            OvCMD::executeCommand(std::make_shared<CmdImpl::Media::LotteryGiveup>(&draw, records.first().person));
        say(QStringLiteral("gave up"));
    } else if (line == QLatin1String("corepicture")) {
        say(QStringLiteral("corepicture %1").arg(core.readBackMismatch()));
    }
}

int runStation()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    InvokerHelper::initOnLoad();
    int result = 0;
    {
        OneDrawLibrary library;
        OvMediaManager::install(&library);
        OvLotteryMediaItem draw(lotteryId, OvLotteryMediaItem::Origin::Pack);
        library.draw = &draw;
        DrawOnCore core(draw);
        if (!core.placed) {
            say(QStringLiteral("nocore"));
            OvMediaManager::install(nullptr);
            return 0;
        }
        // F7 as the window's shortcut handler has it, with a project open.
        QWidget window;
        window.resize(320, 200);
        window.show();
        OvShortCutManager keys;
        keys.setReceiver(&window);
        keys.setContextSource([] {
            OvShortCutManager::Context context;
            context.projectPresent = true;
            return context;
        });
        MediaLotteryShortcut::registerShortcut(&keys);
        NetworkTest::CoreEnvironmentStation station(false);
        result = station.runLines([&](const QString &line) { runLine(draw, core, keys, window, line); });
        OvMediaManager::install(nullptr);
    }
    return result;
}

TEST(LotteryStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

struct Pair : NetworkTest::CoreStationPair
{
    explicit Pair(const QMap<QString, QString> &masterEnvironment = {})
        : CoreStationPair(stationCase, backupRole, masterRole, masterEnvironment)
    {
    }
    // The draw as the station tells it, once it holds `records` records.
    static QString drawWith(StationProcess &station, int records)
    {
        QString told;
        for (int attempt = 0; attempt < 100; ++attempt) {
            told = station.answerTo(QStringLiteral("draw"), QStringLiteral("draw"));
            const QString list = told.section(QStringLiteral("records="), 1).section(QLatin1Char(' '), 0, 0);
            if ((list.isEmpty() ? 0 : list.count(QLatin1Char(',')) + 1) == records)
                return told;
            InvokerHelper::waitUntil(100, [] { return false; });
        }
        return told;
    }
    static bool reaches(StationProcess &station, int state)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (station.answerTo(QStringLiteral("state"), QStringLiteral("state")) == QString::number(state))
                return true;
            InvokerHelper::waitUntil(50, [] { return false; });
        }
        return false;
    }

};

TEST(LotteryStations, F7DrawsOneWinnerThatBothStationsRecordAndShow)
{
    QTemporaryDir photos;
    for (int i = 0; i < 12; ++i)
        ASSERT_FALSE(MediaTest::makePng(photos.filePath(QStringLiteral("人%1.png").arg(i, 2, 10, QLatin1Char('0'))),
                                        120 + 10 * i, 160)
                         .isEmpty());
    // The master runs on a private X display, where F7 is pressed as a key.
    OvXvfbDisplay display;
    const bool keys = !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
                      && display.start(1280, 800, 24);
    QMap<QString, QString> onDisplay;
    if (keys) {
        const QProcessEnvironment x = display.environment();
        for (const QString &name : {QStringLiteral("DISPLAY"), QStringLiteral("XAUTHORITY")})
            if (x.contains(name))
                onDisplay.insert(name, x.value(name));
        onDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    const QString f7 = keys ? QStringLiteral("f7key") : QStringLiteral("f7");
    const QString pressed = keys ? QStringLiteral("0") : QStringLiteral("1");
    Pair pair(onDisplay);
    if (pair.slave.saidNoCore())
        GTEST_SKIP() << "no player core";
    ASSERT_TRUE(pair.joined()) << pair.all().toStdString();
    StationProcess &master = pair.master;
    StationProcess &slave = pair.slave;

    master.send("setup " + photos.path());
    ASSERT_TRUE(master.waitFor("sent 248 flags 20 to 1")) << master.said().toStdString();
    const QString before = Pair::drawWith(master, 0);
    ASSERT_TRUE(before.contains("pool=人")) << before.toStdString();
    EXPECT_EQ(Pair::drawWith(slave, 0), before) << "the same roll order on both";

    EXPECT_EQ(master.answerTo(f7, f7), pressed);
    ASSERT_TRUE(Pair::reaches(master, 2)) << pair.all().toStdString();
    ASSERT_TRUE(Pair::reaches(slave, 2)) << "the start reached the slave";
    InvokerHelper::waitUntil(300, [] { return false; });
    EXPECT_EQ(master.answerTo(f7, f7), pressed);
    ASSERT_TRUE(master.waitFor("sent 254 flags 20 to 1")) << master.said().toStdString();
    const QString drawn = Pair::drawWith(master, 1);
    EXPECT_EQ(Pair::drawWith(slave, 1), drawn) << "both record the master's winner";
    EXPECT_EQ(slave.count("sent 254"), 0) << "the slave chose no winner of its own";
    ASSERT_TRUE(drawn.contains(":一等奖")) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains("places=0")) << "the one place is won";

    EXPECT_LT(master.answerTo("corepicture", "corepicture").toDouble(), 0.03) << "the winner picture on the output";
    EXPECT_LT(slave.answerTo("corepicture", "corepicture").toDouble(), 0.03);
    for (StationProcess *station : {&master, &slave}) {
        EXPECT_EQ(station->answerTo("mode 1", "mode"), "1 told 1") << "the mode change is told with its file";
        EXPECT_LT(station->answerTo("corepicture", "corepicture").toDouble(), 0.03)
            << "the current prize's block on the output";
    }

    master.send("giveup");
    ASSERT_TRUE(master.waitFor("sent 253 flags 20 to 1")) << master.said().toStdString();
    QString freed;
    for (int attempt = 0; attempt < 100 && !freed.contains("places=1"); ++attempt) {
        freed = Pair::drawWith(master, 1);
        InvokerHelper::waitUntil(100, [] { return false; });
    }
    EXPECT_TRUE(freed.contains(":gave-up") && freed.contains("places=1")) << freed.toStdString();
    EXPECT_EQ(Pair::drawWith(slave, 1), freed);
    master.send("quit");
    slave.send("quit");
}

} // namespace LotteryStationsTest
