// The program-file page's edits reach another station: a second process of
// this program with the real player core and the same clip placed under the
// same GUID joins over 127.0.0.1 as a backup. Typing X 960 and Enter on the
// master runs one rectangle change that both cores show; the volume and
// the play count with end mode stop arrive the same way.
#include "ProgramFileArgPageTestSupport.h"

#include "ui/mainwindow/OvSlider.h"

#include "media/OvFileMediaItem.h"
#include "support/OvLoopbackStation.h"
#include "support/OvLoopbackStationNetwork.h"

#include "../../../commands/tests/OvStationProcess.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

namespace ProgramFileArgPageStationsCases {

using namespace ProgramFileArgPageTest;

const QString fileGuid = QStringLiteral("{5E1A2B3C-4D5E-4F60-8A9B-0000000000F1}");
const QString stationCase = QStringLiteral("FilePageStations.DISABLED_StationProcess");
constexpr int masterRole = 2;
constexpr int backupRole = 4;

PointRect placeOnCanvas()
{
    return OvPointRectGeometry::rectAt(100, 50, 320, 180);
}

// The backup: the clip placed on a program of the real core, its commands
// counted by type, and what its file shows on request.
TEST(FilePageStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    InvokerHelper::initOnLoad();
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player();
    ASSERT_TRUE(player);
    MediaTest::RealPlayerLoader loader;
    OvVideoPlayerLoader::install(&loader);
    ProgramTest::CoreStage stage(player, 640, 360);
    auto program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("节目"));
    ASSERT_TRUE(program->createProgCoreObj(player));
    program->open(&stage, true);
    auto layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0);
    std::unique_ptr<OvFileMediaItem> clip;
    std::shared_ptr<OvProgramFileItem> file;
    OvTest::LoopbackStation station(qEnvironmentVariable("OV_STATION_NAME"),
                                    qEnvironmentVariableIntValue("OV_STATION_ROLE"), qgetenv("OV_STATION_SECRET"));
    OvLoopbackStationNetwork network(station);
    QMap<int, int> received;
    auto run = station.onCommand;
    station.onCommand = [&received, run](const OvTest::LoopbackStation::Request &command) {
        ++received[command.type];
        run(command);
    };
    station.onPeer = [](const QString &peer, bool connected, bool proven) {
        if (connected && proven)
            CommandsTest::say(QStringLiteral("proven %1").arg(peer));
    };
    CommandsTest::say(QStringLiteral("port %1").arg(station.port()));
    EXPECT_EQ(CommandsTest::runLinesUntilQuit([&](const QString &line) {
                  if (line.startsWith(QLatin1String("place "))) {
                      clip = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), line.mid(6));
                      clip->initialize();
                      st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(fileGuid, clip.get());
                      record.position = placeOnCanvas();
                      file = OvProgramFileKinds::makeFile(record, clip.get(), nullptr);
                      CommandsTest::say(program->addProgFile(layer.get(), file, true) && file->hasRect()
                                            ? QStringLiteral("placed")
                                            : QStringLiteral("not placed"));
                  } else if (line == QLatin1String("state") && file) {
                      const PointRect at = file->renderRectPosition();
                      const st_ProgramFileInfoStru &r = file->record();
                      CommandsTest::say(QStringLiteral("state x %1 rects %2 volume %3 count %4 end %5 mode %6 span %7")
                                            .arg(qRound(at.pt[0].x))
                                            .arg(received.value(510))
                                            .arg(int(r.iVolume))
                                            .arg(r.playCount)
                                            .arg(r.endMode)
                                            .arg(r.playMode)
                                            .arg(file->playDuration()));
                  }
              }),
              0);
    file.reset();
    program->clearLayer();
    program.reset();
    OvVideoPlayerLoader::install(nullptr);
}

struct StationsTest : ArgPageTest
{
};

TEST_F(StationsTest, EditsOnThePageReachTheOtherStationsCore)
{
    QTemporaryDir homes;
    const QByteArray secret("file-page-stations-secret");
    CommandsTest::StationProcess backup(stationCase, homes.filePath("backup"), "backup", backupRole, secret);
    const quint16 port = backup.port();
    ASSERT_NE(port, 0) << backup.said().toStdString();

    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    OvTest::LoopbackStation master(QStringLiteral("master"), masterRole, secret);
    OvLoopbackStationNetwork network(master);
    bool proven = false;
    master.onPeer = [&proven](const QString &, bool connected, bool isProven) { proven = connected && isProven; };
    master.connectTo(port);
    QElapsedTimer waited;
    waited.start();
    while (!proven && waited.elapsed() < 30000)
        QTest::qWait(20);
    ASSERT_TRUE(proven);
    ASSERT_TRUE(backup.waitFor("proven master")) << backup.said().toStdString();

    OvMediaItemBase *video = addMedia(QStringLiteral("clip"), MT_Video);
    ASSERT_TRUE(video);
    backup.send(QStringLiteral("place ") + video->path());
    ASSERT_TRUE(backup.waitFor("placed")) << backup.said().toStdString();
    OvProgramFileItem *file = place(video, 0, [](st_ProgramFileInfoStru &r) {
        r.guid = fileGuid;
        r.position = placeOnCanvas();
    });
    ASSERT_TRUE(file->hasRect());
    bind(file);
    ASSERT_EQ(page->boundFile(), file);

    auto stateHas = [&backup](const QString &text) {
        for (int turn = 0; turn < 100; ++turn) {
            backup.send("state");
            QTest::qWait(50);
            if (backup.said().contains(text))
                return true;
        }
        return false;
    };
    ui().lineEdit_XAxis->setFocus();
    ui().lineEdit_XAxis->selectAll();
    QTest::keyClicks(ui().lineEdit_XAxis, QStringLiteral("960"));
    QTest::keyClick(ui().lineEdit_XAxis, Qt::Key_Return);
    EXPECT_NEAR(file->renderRectPosition().pt[0].x, 960, 0.5) << "this station's core shows the clip there";
    EXPECT_TRUE(stateHas(QStringLiteral("state x 960 rects 1 "))) << backup.said().toStdString();

    ui().slider_volume->setValue(30);
    EXPECT_EQ(int(file->record().iVolume), 30);
    EXPECT_TRUE(stateHas(QStringLiteral("volume 30 "))) << backup.said().toStdString();

    ui().cmbPlayMode->setCurrentIndex(2);
    ui().spinBox_playCount->setValue(3);
    emit ui().spinBox_playCount->editingFinished();
    EXPECT_EQ(file->record().playCount, 3);
    EXPECT_EQ(file->record().endMode, 0) << "counted play stops at its end";
    const qint64 once = video->record()->duration;
    ASSERT_GT(once, 0);
    EXPECT_EQ(file->playDuration(), 3 * once) << "the clip plays three runs, then stops";
    EXPECT_TRUE(stateHas(QStringLiteral("count 3 end 0 mode 2 span %1").arg(3 * once))) << backup.said().toStdString();
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SyncCommandEnable"));
}

} // namespace ProgramFileArgPageStationsCases
