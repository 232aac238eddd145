// A blur slider moved on one station's panel reaches the other station's
// player core: a second process of this program with the real core and the
// same clip placed under the same GUID is a backup on its own station core,
// which this process's master core relates with over 127.0.0.1; the master
// adds the blur and moves its slider, and the backup's effect takes
// each value the master's does.
#include "SliderPanelsTestSupport.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvProgramSingleFile.h"

#include "network/tests/OvLockStepCoreStation.h"

#include <QTemporaryDir>

namespace SliderPanelStationsCases {

using namespace SliderPanelsTest;

const QString fileGuid = QStringLiteral("{5E1A2B3C-4D5E-4F60-8A9B-0000000000B1}");
const QString stationCase = QStringLiteral("SliderPanelStations.DISABLED_StationProcess");
constexpr int backupRole = 4;
constexpr int blur = 18;

TEST(SliderPanelStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    InvokerHelper::initOnLoad();
    const HostRows rows;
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
    EXPECT_EQ(NetworkTest::runCoreLockStepStation([&](const QString &line) {
                  if (line.startsWith(QLatin1String("place "))) {
                      clip = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), line.mid(6));
                      clip->initialize();
                      st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(fileGuid, clip.get());
                      record.position = OvPointRectGeometry::rectAt(100, 50, 320, 180);
                      file = OvProgramFileKinds::makeFile(record, clip.get(), nullptr);
                      CommandsTest::say(program->addProgFile(layer.get(), file, true) && file->hasRect()
                                            ? QStringLiteral("placed")
                                            : QStringLiteral("not placed"));
                  } else if (line == QLatin1String("blur") && file) {
                      OvRenderEffectObj *effect = file->renderRect()->renderEffectObj(blur);
                      const RenderEffectParam *amount =
                          effect ? entry(effect->getParams(), QStringLiteral("sampleSpeed")) : nullptr;
                      CommandsTest::say(QStringLiteral("blur %1 core %2")
                                            .arg(amount ? QString::number(amount->value.toFloat()) : QStringLiteral("none"))
                                            .arg(effect && effect->effCore() ? 1 : 0));
                  }
              }),
              0);
    file.reset();
    program->clearLayer();
    program.reset();
    OvVideoPlayerLoader::install(nullptr);
}

TEST_F(SliderPanelTest, OneBlurSliderMoveOnTheMasterChangesTheBackupsEffectTheSameWay)
{
    QTemporaryDir homes;
    const QByteArray secret("slider-panel-stations-secret");
    NetworkTest::CoreMaster master(secret, {QStringLiteral("%1:backup").arg(backupRole)});
    ASSERT_TRUE(master.start());
    CommandsTest::StationProcess backup(stationCase, homes.filePath("backup"), "backup", backupRole, secret, 0,
                                        master.stationEnvironment(0));
    ASSERT_TRUE(master.joined(backup)) << backup.said().toStdString();
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);

    backup.send(QStringLiteral("place ") + video->path());
    ASSERT_TRUE(backup.waitFor("placed")) << backup.said().toStdString();
    OvProgramFileItem *clip = place(video, 0, [](st_ProgramFileInfoStru &record) { record.guid = fileGuid; });
    bind(clip);
    ASSERT_TRUE(OvProgramFileEffects::executeAddEffectOfType(clip, blur, OvEffectPanelBase::defaultEffectParams(blur)));
    turn();
    auto backupSays = [&backup](const QString &text) {
        for (int turn = 0; turn < 100; ++turn) {
            backup.send("blur");
            QTest::qWait(50);
            if (backup.said().contains(text))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(backupSays(QStringLiteral("blur 0.5 core 1"))) << "the added effect reaches the backup's core: "
                                                                 << backup.said().toStdString();

    OvEffectPanelBase *frame = frameOf(blur);
    ASSERT_TRUE(frame && frame->body());
    move(control(frame->body(), "slider_sampleSpeed"), 3);
    turn();
    EXPECT_FLOAT_EQ(entry(effectOf(clip, blur)->getParams(), QStringLiteral("sampleSpeed"))->value.toFloat(), 0.3f);
    EXPECT_TRUE(backupSays(QStringLiteral("blur 0.3 core 1"))) << backup.said().toStdString();
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SyncCommandEnable"));
}

} // namespace SliderPanelStationsCases
