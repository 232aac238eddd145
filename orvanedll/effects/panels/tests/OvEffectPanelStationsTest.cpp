// The effect frame's clicks reach another station: a second process of
// this program with the real player core and the same clip placed under the
// same GUID joins over 127.0.0.1 as a backup. Switching the blur off on the
// master's frame, restoring it and deleting it each run one command that
// the backup's core takes too, and one undo on the master gives the blur
// back on both. The master runs in a child process on a private X display.
#include "EffectFrameTestSupport.h"

#include "../../../ui/propertypanels/tests/ProgramFileStationSupport.h"

#include "support/OvLoopbackStation.h"
#include "support/OvLoopbackStationNetwork.h"
#include "support/OvXvfbChildRun.h"
#include "widgets/OvToolButton.h"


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

// The backup: the clip placed on a program of the real core whose effects
// the core draws, and the blur's state on request.
TEST(EffectFrameStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    IVideoPlayerCOM *player = startStationProcess();
    ASSERT_TRUE(player);
    const EffectRows rows;
    StationClipProgram backup(player, fileGuid);
    ASSERT_TRUE(backup.isMade());
    CommandsTest::EnvironmentStation station;
    EXPECT_EQ(CommandsTest::runLinesUntilQuit([&](const QString &line) {
                  if (!backup.runPlaceLine(line) && line == QLatin1String("state"))
                      CommandsTest::say(QStringLiteral("state ") + effectState(backup.file.get(), station.received));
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

    OvProgramFileItem *file = placeOnBoth(*this, stations, video, fileGuid);
    ASSERT_TRUE(file && file->hasRect()) << backup.said().toStdString();
    bind(file);
    auto backupShows = [&backup](const QString &text) { return backup.askUntil(QStringLiteral("state"), text) == text; };
    ASSERT_TRUE(OvProgramFileEffects::executeAddEffectOfType(file, blur, {{QStringLiteral("sampleSpeed"), 0.4f}}));
    turn();
    OvEffectPanelBase *frame = frameOf(blur);
    ASSERT_TRUE(frame && frame->isVisible());
    ASSERT_TRUE(backupShows(QStringLiteral("blur 1 on 1 speed 40 adds 1 modifies 0 enables 0 removes 0")))
        << backup.said().toStdString();

    QTest::mouseClick(frame->enableButton(), Qt::LeftButton);
    turn();
    EXPECT_FALSE(effectOf(file, blur)->getEffectEnabled());
    EXPECT_TRUE(backupShows(QStringLiteral("blur 1 on 0 speed 40 adds 1 modifies 0 enables 1 removes 0")))
        << backup.said().toStdString();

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
