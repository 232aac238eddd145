// A drag on the time line moves what both stations' cores show: this
// process is the master on a station core of its own, with the real time
// line over a time-line program of the real player core; a second process
// of this program is the backup, related over 127.0.0.1, holding the same
// clip with frame numbers in its bars under the same GUID on a time-line
// program of its own core. The clip's cell dragged 2 s later on the master
// makes both cores show the same frame at the same program time, with one
// play-property command received by the backup; one undo gives both the
// frame of the old start again. The master runs in a child process on a
// private X display, where xdotool drags the cell with the system pointer.
#include "TimeLineTestRows.h"

#include "../../commands/tests/CoreProgramFixture.h"

#include "network/tests/OvLockStepCoreStation.h"

#include "commands/ProgramFileSetPlayProperty.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvVideoPlayerBinding.h"

#include "support/OvPointerDrag.h"
#include "support/OvXvfbChildRun.h"

#include "command/OvCommandManager.h"
#include "ovconfig/OvConfiger.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <gtest/gtest.h>

namespace TimeLineFrameStationsCases {

const QString fileGuid = QStringLiteral("{7A1B2C3D-4E5F-4061-8A9B-00000000F2A7}");
const QString stationCase = QStringLiteral("TimeLineFrameStations.DISABLED_BackupProcess");
constexpr int backupRole = 4;
constexpr int framePeriodMs = 40;
constexpr int clipFrames = 250;
constexpr int firstStart = 1000;
// The program time both cores are read at.
constexpr qint64 readAt = 5000;

// A station's player core, its output stage on a core canvas and the
// numbered clip placed at `firstStart` on a time-line program's layer,
// under the GUID both stations use.
struct CoreTimeLine
{
    bool prepare(const QString &clip)
    {
        binding = new OvVideoPlayerBinding(OvTest::playerCoreLibraryPath());
        player = binding->player();
        if (!player)
            return false;
        OvVideoPlayerLoader::install(binding);
        media = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), clip);
        if (!media->initialize())
            return false;
        stage = std::make_unique<CommandsTest::CoreRealStage>(player, CommandsTest::kClipWidth, CommandsTest::kClipHeight);
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("frames"));
        // A program of the program library: its files play at their starts.
        program->setFromPreplan(createGuid(), 1);
        program->setDuration(20000);
        return stage->isMade() && program->createProgCoreObj(player);
    }
    // The clip on a new layer of the opened program.
    OvProgramFileItem *place(OvProgramItem *opened)
    {
        auto layer = opened->addLayer(createGuid(), QStringLiteral("layer"), 0);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(fileGuid, media.get());
        record.position = OvPointRectGeometry::rectAt(0, 0, CommandsTest::kClipWidth, CommandsTest::kClipHeight);
        record.offsettime = firstStart;
        auto file = OvProgramFileKinds::makeFile(record, media.get(), nullptr);
        return file && opened->addProgFile(layer.get(), file, true) ? file.get() : nullptr;
    }

    IVideoPlayerCOM *player = nullptr;
    // Left for the process's end: closing it would stop the core under the
    // stage that still draws.
    OvVideoPlayerBinding *binding = nullptr;
    std::unique_ptr<OvFileMediaItem> media;
    std::unique_ptr<CommandsTest::CoreRealStage> stage;
    std::unique_ptr<OvProgramItem> program;
};

// The frame number the stage shows once the program stands at `readAt`
// and the number holds still; -1 when it never does.
int frameAtReadTime(OvProgramItem *program, const CommandsTest::CoreRealStage &stage, const QString &shot)
{
    program->seek(readAt, 0);
    program->waitForCoreSeek(5000);
    int held = -1;
    InvokerHelper::waitUntil(20000, [&] {
        const int first = CommandsTest::frameNumber(stage.readBack(shot));
        QThread::msleep(120);
        held = CommandsTest::frameNumber(stage.readBack(shot));
        return first >= 0 && first == held;
    });
    return held;
}

int expectedFrame(int start)
{
    return int((readAt - start) / framePeriodMs);
}

// The backup: "frame" tells the frame its core shows at the read time, the
// file's start and the play-property commands received.
TEST(TimeLineFrameStations, DISABLED_BackupProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    InvokerHelper::initOnLoad();
    CoreTimeLine held;
    ASSERT_TRUE(held.prepare(qEnvironmentVariable("OV_TEST_CLIP")));
    held.program->open(held.stage.get(), true);
    OvProgramFileItem *file = held.place(held.program.get());
    ASSERT_TRUE(file);
    const QTemporaryDir shots;
    NetworkTest::CoreEnvironmentStation station(false);
    EXPECT_EQ(station.runLines([&](const QString &line) {
                  if (line == QLatin1String("frame"))
                      CommandsTest::say(
                          QStringLiteral("frame %1 start %2 received %3")
                              .arg(frameAtReadTime(held.program.get(), *held.stage, shots.filePath(QStringLiteral("shot.png"))))
                              .arg(file->currentPlayProperty().offsettime)
                              .arg(station.received.value(CmdImpl::ProgramFile::SetPlayProperty::typeId)));
              }),
              0);
}

// The master: the time line in a real window on the display.
TEST(TimeLineFrameStations, DISABLED_MasterOnItsDisplay)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    InvokerHelper::initOnLoad();
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, clipFrames, CommandsTest::kClipWidth, CommandsTest::kClipHeight, 25,
                                            CommandsTest::kBits));
    CoreTimeLine mine;
    if (!mine.prepare(clip))
        GTEST_SKIP() << "no player core";

    const QByteArray secret("time-line-frame-stations-secret");
    NetworkTest::CoreMaster master(secret, {QStringLiteral("%1:backup").arg(backupRole)});
    ASSERT_TRUE(master.start());
    auto environment = master.stationEnvironment(0);
    environment.insert(QStringLiteral("OV_TEST_CLIP"), clip);
    CommandsTest::StationProcess backup(stationCase, dir.filePath(QStringLiteral("backup")), QStringLiteral("backup"),
                                        backupRole, secret, 0, environment);
    ASSERT_TRUE(master.joined(backup)) << backup.said().toStdString();
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);

    TimeLineTest::Rows rows(std::move(mine.stage), std::move(mine.program));
    auto *stage = static_cast<CommandsTest::CoreRealStage *>(rows.stage.stage.get());
    OvProgramFileItem *file = mine.place(rows.program);
    ASSERT_TRUE(file);
    rows.settle();
    OvTimeLineFile *node = rows.layerNode(0) ? rows.layerNode(0)->fileNode(file) : nullptr;
    ASSERT_TRUE(node && node->cell());
    const QString shot = dir.filePath(QStringLiteral("master.png"));
    const QString before = QStringLiteral("%1 start %2 received 0").arg(expectedFrame(firstStart)).arg(firstStart);
    ASSERT_EQ(frameAtReadTime(rows.program, *stage, shot), expectedFrame(firstStart));
    ASSERT_EQ(backup.askUntil(QStringLiteral("frame"), before), before) << backup.said().toStdString();

    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    commands->clearHistory();
    commands->setHistoryRecording(true);
    OvTimeLayerItem *layer = rows.layerRow(0);
    QWidget *window = layer->window();
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Pressed on the cell's body and dragged 200 px, 2 s, with the pointer.
    const QPoint from = layer->timeArea()->mapToGlobal(
        QPoint(rows.row->timeLine()->posOfTime(firstStart) + 50, rows.middle(layer)));
    OvTest::dragWithPointer(from, from + QPoint(200, 0), [file] {
        return file->currentPlayProperty().offsettime != firstStart && !QGuiApplication::mouseButtons();
    });
    QTest::qWait(500);
    const int moved = int(file->currentPlayProperty().offsettime);
    // The cell follows the pointer from where the drag was recognised, a
    // step of the pointer into the gesture.
    EXPECT_GT(moved, firstStart + 1500);
    EXPECT_LE(moved, firstStart + 2000);
    const int newFrame = frameAtReadTime(rows.program, *stage, shot);
    EXPECT_EQ(newFrame, expectedFrame(moved));
    std::printf("frame at %lld ms: %d with the start at %d, %d with the start dragged to %d\n", readAt,
                expectedFrame(firstStart), firstStart, newFrame, moved);
    const QString after = QStringLiteral("%1 start %2 received 1").arg(newFrame).arg(moved);
    EXPECT_EQ(backup.askUntil(QStringLiteral("frame"), after), after) << backup.said().toStdString();

    commands->undo();
    QTest::qWait(500);
    EXPECT_EQ(file->currentPlayProperty().offsettime, firstStart);
    EXPECT_EQ(frameAtReadTime(rows.program, *stage, shot), expectedFrame(firstStart));
    const QString undone = QStringLiteral("%1 start %2 received 2").arg(expectedFrame(firstStart)).arg(firstStart);
    EXPECT_EQ(backup.askUntil(QStringLiteral("frame"), undone), undone) << backup.said().toStdString();
    commands->setHistoryRecording(false);
    commands->clearHistory();
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SyncCommandEnable"));
    backup.send(QStringLiteral("quit"));
}

TEST(TimeLineFrameStations, ADraggedCellShowsTheSameNewFrameOnBothCoresAndOneUndoTheOldOne)
{
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("TimeLineFrameStations.DISABLED_MasterOnItsDisplay"), 1920, 1080, QProcessEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    if (run.output.contains(QStringLiteral("[  SKIPPED ] TimeLineFrameStations.DISABLED_MasterOnItsDisplay")))
        GTEST_SKIP() << "the master found no player core";
    EXPECT_TRUE(run.passed) << qPrintable(run.output.right(6000));
    EXPECT_TRUE(run.output.contains(QStringLiteral("[       OK ] TimeLineFrameStations.DISABLED_MasterOnItsDisplay")))
        << "the master's case ran: " << qPrintable(run.output.right(3000));
}

} // namespace TimeLineFrameStationsCases
