// The effect frame's clicks reach another station: a second process of this
// program with the real player core and the same clip placed under the same
// GUID is a backup on its own station core, related over 127.0.0.1.
// Switching the blur off on the master's frame, restoring it and deleting it
// each run one command that the backup's core takes too (it draws the
// playing clip blurred only while the blur is on), and one undo on the
// master gives the blur back on both. The master runs in a child process on
// a private X display.
#include "EffectFrameTestSupport.h"

#include "../../../ui/propertypanels/tests/ProgramFileStationSupport.h"

#include "support/OvXvfbChildRun.h"
#include "widgets/OvToolButton.h"

#include <QTemporaryDir>


namespace EffectPanelStationsCases {

using namespace EffectFrameTest;

const QString fileGuid = QStringLiteral("{5E1A2B3C-4D5E-4F60-8A9B-0000000000E2}");
const QString stationCase = QStringLiteral("EffectFrameStations.DISABLED_StationProcess");
constexpr int blur = 18;

// "blur B on E speed S adds A modifies M enables N removes R": whether the
// file's rectangle holds the blur with a core instance, its switch, its
// sample speed in hundredths and the effect commands received by type.
QString effectState(OvProgramFileItem *file, const QMap<int, int> &received)
{
    OvRenderEffectObj *effect = file && file->renderRect() ? file->renderRect()->renderEffectObj(blur) : nullptr;
    return QStringLiteral("blur %1 on %2 speed %3 adds %4 modifies %5 enables %6 removes %7")
        .arg(effect && effect->effCore() ? 1 : 0)
        .arg(effect && effect->getEffectEnabled() ? 1 : 0)
        .arg(effect ? qRound(effectParamValue(effect->getParams(), QStringLiteral("sampleSpeed")) * 100) : -1)
        .arg(received.value(519))
        .arg(received.value(522))
        .arg(received.value(523))
        .arg(received.value(520));
}

// How sharp the clip on the canvas is drawn: the mean difference of
// neighbouring pixels' green, in hundredths, inside its spot on the
// canvas.
int edgeStrength(const QImage &canvas)
{
    if (canvas.isNull())
        return -1;
    const QRect spot = QRect(100, 50, 320, 180).adjusted(2, 2, -2, -2);
    qint64 sum = 0;
    for (int y = spot.top(); y <= spot.bottom(); ++y)
        for (int x = spot.left(); x < spot.right(); ++x)
            sum += qAbs(qGreen(canvas.pixel(x, y)) - qGreen(canvas.pixel(x + 1, y)));
    return int(sum * 100 / (spot.width() * spot.height()));
}

// The backup: the clip placed on a program of the real core whose effects
// the core draws; on request it plays, and tells the blur's state or how
// sharp its canvas shows the clip.
TEST(EffectFrameStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    IVideoPlayerCOM *player = startStationProcess();
    ASSERT_TRUE(player);
    const EffectRows rows;
    StationClipProgram backup(player, fileGuid);
    ASSERT_TRUE(backup.isMade());
    NetworkTest::CoreEnvironmentStation station(false);
    const QTemporaryDir canvases;
    EXPECT_EQ(station.runLines([&](const QString &line) {
                  if (backup.runPlaceLine(line))
                      return;
                  if (line == QLatin1String("state"))
                      CommandsTest::say(QStringLiteral("state ") + effectState(backup.file.get(), station.received));
                  else if (line == QLatin1String("play"))
                      CommandsTest::say(QStringLiteral("playing %1").arg(backup.program->play(0) == S_OK));
                  else if (line == QLatin1String("edges"))
                      CommandsTest::say(QStringLiteral("edges %1").arg(
                          edgeStrength(backup.readBack(canvases.filePath(QStringLiteral("canvas.png"))))));
              }),
              0);
}

// The master: the page in a real window, the same clip on its own core.
TEST_F(FrameTest, DISABLED_ClicksOnTheFrameReachTheOtherStationsCore)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    openOnOutputStage(*this);
    MasterAndBackup stations(stationCase, "effect-frame-stations-secret");
    CommandsTest::StationProcess &backup = stations.backup;
    ASSERT_TRUE(stations.joined) << backup.said().toStdString();

    // Long enough to play through every step.
    OvMediaItemBase *clip = addSized(QStringLiteral("long"), MT_Video,
                                     QStringLiteral("testsrc=size=160x90:rate=25:duration=60"), QStringLiteral(".mp4"));
    ASSERT_TRUE(clip);
    OvProgramFileItem *file = placeOnBoth(*this, stations, clip, fileGuid);
    ASSERT_TRUE(file && file->hasRect()) << backup.said().toStdString();
    bind(file);
    auto backupShows = [&backup](const QString &text) { return backup.askUntil(QStringLiteral("state"), text) == text; };
    ASSERT_TRUE(OvProgramFileEffects::executeAddEffectOfType(file, blur, {{QStringLiteral("sampleSpeed"), 2.0f}}));
    turn();
    OvEffectPanelBase *frame = frameOf(blur);
    ASSERT_EQ(backup.answerTo(QStringLiteral("play"), QStringLiteral("playing")), QStringLiteral("1"))
        << backup.said().toStdString();
    // What the backup's core draws of the playing clip, a few frames after
    // the last change reached it.
    auto backupEdges = [&backup] {
        QTest::qWait(300);
        return backup.answerTo(QStringLiteral("edges"), QStringLiteral("edges")).toInt();
    };
    ASSERT_TRUE(frame && frame->isVisible());
    ASSERT_TRUE(backupShows(QStringLiteral("blur 1 on 1 speed 200 adds 1 modifies 0 enables 0 removes 0")))
        << backup.said().toStdString();

    const int blurred = backupEdges();
    QTest::mouseClick(frame->enableButton(), Qt::LeftButton);
    turn();
    EXPECT_FALSE(effectOf(file, blur)->getEffectEnabled());
    EXPECT_TRUE(backupShows(QStringLiteral("blur 1 on 0 speed 200 adds 1 modifies 0 enables 1 removes 0")))
        << backup.said().toStdString();
    const int sharp = backupEdges();
    EXPECT_LT(blurred * 10, sharp * 9) << "the backup's core blurs the clip only while the blur is on: " << blurred
                                       << " against " << sharp;

    QTest::mouseClick(frame->restoreButton(), Qt::LeftButton);
    turn();
    EXPECT_EQ(qRound(effectParamValue(effectOf(file, blur)->getParams(), QStringLiteral("sampleSpeed")) * 100), 2);
    EXPECT_TRUE(backupShows(QStringLiteral("blur 1 on 0 speed 2 adds 1 modifies 1 enables 1 removes 0")))
        << backup.said().toStdString();

    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    commands->clearHistory();
    commands->setHistoryRecording(true);
    QTest::mouseClick(frame->deleteButton(), Qt::LeftButton);
    turn();
    EXPECT_FALSE(effectOf(file, blur));
    EXPECT_TRUE(backupShows(QStringLiteral("blur 0 on 0 speed -1 adds 1 modifies 1 enables 1 removes 1")))
        << backup.said().toStdString();
    EXPECT_GT(backupEdges() * 10, sharp * 9) << "without the effect the clip is drawn sharp";

    commands->undo();
    commands->setHistoryRecording(false);
    commands->clearHistory();
    turn();
    ASSERT_TRUE(effectOf(file, blur));
    EXPECT_FALSE(effectOf(file, blur)->getEffectEnabled()) << "back as it was, switched off";
    // The add of the undo switches the effect as its pack says, on the
    // backup as here.
    EXPECT_TRUE(backupShows(QStringLiteral("blur 1 on 0 speed 2 adds 2 modifies 1 enables 1 removes 1")))
        << backup.said().toStdString();
}

TEST(EffectFrameStations, ClicksOnTheFrameReachTheOtherStationsCore)
{
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("FrameTest.DISABLED_*"), 1920, 1080, QProcessEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QStringLiteral("[       OK ] FrameTest.DISABLED_ClicksOnTheFrame")))
        << "the master's case ran: " << qPrintable(run.output);
}

} // namespace EffectPanelStationsCases
