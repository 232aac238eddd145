// A program built through the host's program registry on the real player
// core: its files come from "file" packs that went through XML and back, a
// clip with sound plays under a picture, the canvas read back shows both in
// their rectangles in layer order, the clip played once and set to hold its
// last frame ends with the core's report in the progress pack and keeps that
// frame on the canvas, and a saved cover-mask address is not taken.
#include "../../media/tests/CanvasReadBack.h"
#include "../../media/tests/MediaFixtures.h"
#include "../../media/tests/MediaTestSupport.h"
#include "CoreStage.h"

#include "OvHostProgramRegistry.h"

#include "media/OvFileMediaItem.h"
#include "media/OvImageMediaItem.h"
#include "media/OvVideoPlayerLoader.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvVideoPlayerBinding.h"

#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"
#include "support/OvProgramFilePack.h"
#include "support/OvTestPaths.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace RegistryCore {

constexpr int kRegistryCanvasWidth = 320;
constexpr int kRegistryCanvasHeight = 180;

using OvTest::programFilePack;

// The binding stays for the rest of the test program: closing its player
// would end the core's engine under the other tests' player.
OvVideoPlayerBinding *sharedBinding()
{
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("RenderEngine"), 0);
    settings->setConfigValue(QStringLiteral("Adapter"), 0);
    settings->setConfigValue(QStringLiteral("FPSFixed"), false);
    settings->setConfigValue(QStringLiteral("SyncFPS"), 3);
    static auto *binding = new OvVideoPlayerBinding(OvTest::playerCoreLibraryPath());
    return binding;
}

} // namespace RegistryCore
using namespace RegistryCore;

// The real core through the program's binding, and programs made through the
// host's registry.
struct ProgramRegistryCore : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        binding = sharedBinding();
        player = binding->player();
        if (!player)
            GTEST_SKIP() << "no player core: " << qPrintable(binding->missingPlayerReason());
        OvVideoPlayerLoader::install(binding);
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    }
    void TearDown() override
    {
        manager->setRegistry(nullptr);
        OvVideoPlayerLoader::install(nullptr);
    }

    OvVideoPlayerBinding *binding = nullptr;
    IVideoPlayerCOM *player = nullptr;
    OvProgramManager *manager = OvProgramManager::instance();
};

TEST_F(ProgramRegistryCore, APackBuiltProgramPlaysAClipUnderAPictureAndHoldsItsLastFrame)
{

    QTemporaryDir dir;
    // One second red, one second green, with a tone; then it ends.
    const QString clipPath = MediaTest::ffmpegMake(
        dir.filePath(QStringLiteral("clip.mp4")),
        {"-f", "lavfi", "-i", "color=c=0xff0000:s=160x90:r=25:d=1", "-f", "lavfi", "-i",
         "color=c=0x00ff00:s=160x90:r=25:d=1", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=2",
         "-filter_complex", "[0:v][1:v]concat=n=2:v=1:a=0[v]", "-map", "[v]", "-map", "2:a", "-c:v", "libx264",
         "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
    ASSERT_FALSE(clipPath.isEmpty()) << "ffmpeg failed";
    QImage blue(80, 90, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    const QString picturePath = dir.filePath(QStringLiteral("blue.png"));
    ASSERT_TRUE(blue.save(picturePath));
    OvFileMediaItem clip(MT_Video, createGuid(), clipPath);
    OvImageMediaItem picture(createGuid(), picturePath);
    ASSERT_TRUE(clip.initialize());
    ASSERT_TRUE(picture.initialize());

    {
        ProgramTest::CoreStage stage(player, kRegistryCanvasWidth, kRegistryCanvasHeight);
        ASSERT_NE(stage.target(), nullptr);
        OvProgramItem *program =
            manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("on the core"), {}));
        ASSERT_NE(program, nullptr);
        EXPECT_TRUE(manager->programs().contains(program));
        ASSERT_TRUE(program->createProgCoreObj(player));
        program->open(&stage, true);
        EXPECT_EQ(manager->programOfCore(program->coreObj()), program);

        // The clip fills the left half; the picture covers the clip's right
        // half and the canvas beyond it, one layer higher.
        OvDataPack clipPack =
            MediaTest::throughXml(programFilePack(&clip, OvPointRectGeometry::rectAt(0, 0, 160, 90)));
        OvDataPack picturePack = programFilePack(&picture, OvPointRectGeometry::rectAt(80, 0, 80, 90));
        OvDataPack effect;
        effect.setName(QStringLiteral("effect"));
        effect.setValue(QStringLiteral("name"), QStringLiteral("cover"));
        effect.setValue(QStringLiteral("type"), 2);
        effect.setValue(QStringLiteral("enable"), true);
        effect.setValue(QStringLiteral("reverse"), false);
        effect.setValue(QStringLiteral("mask"), QStringLiteral("140737488355328"));
        picturePack.child(QStringLiteral("Effects")).appendChild(effect);
        picturePack = MediaTest::throughXml(picturePack);
        ASSERT_EQ(picturePack.child(QStringLiteral("Effects")).firstChild().valueText("mask"),
                  QStringLiteral("140737488355328"))
            << "the address survived the XML, so the load below is what drops it";

        auto lower = program->addLayer(createGuid(), QStringLiteral("clip"), 0);
        auto upper = program->addLayer(createGuid(), QStringLiteral("picture"), 1);
        OvProgramFileItem *clipFile = lower->addFileFromPack(clipPack, nullptr, true);
        OvProgramFileItem *pictureFile = upper->addFileFromPack(picturePack, nullptr, true);
        ASSERT_NE(clipFile, nullptr);
        ASSERT_NE(pictureFile, nullptr);
        ASSERT_NE(clipFile->coreObj(), nullptr);
        ASSERT_TRUE(clipFile->hasRect());
        ASSERT_TRUE(pictureFile->hasRect());
        EXPECT_TRUE(clipFile->record().enableaudio) << "the clip plays its sound";
        const OvDataPack loadedEffect = pictureFile->record().effects.firstChild();
        EXPECT_EQ(loadedEffect.value("type").toInt(), 2);
        EXPECT_FALSE(loadedEffect.contains(QStringLiteral("mask"))) << "no address is taken from a pack";
        EXPECT_FALSE(pictureFile->pack().child(QStringLiteral("Effects")).firstChild().contains("mask"));
        EXPECT_EQ(manager->totalFileCount(), 2);
        EXPECT_EQ(manager->fileAt(0), clipFile);

        // Play once, then hold the last frame at the end.
        clipFile->setPlayMode(6, false, true);
        ASSERT_EQ(clipFile->record().playMode, 2);
        clipFile->setEndMode(1, false, false, true);
        ASSERT_EQ(clipFile->record().endMode, 1);
        QList<int> states;
        QObject::connect(clipFile, &OvProgramFileItem::playStateChanged, [&states](int s) { states.append(s); });
        ASSERT_EQ(program->play(0), S_OK);

        const QString shot = dir.filePath(QStringLiteral("canvas.png"));
        QImage early;
        InvokerHelper::waitUntil(45000, [&] {
            early = stage.readBack(shot);
            return !early.isNull() && MediaTest::nearColour(early.pixel(40, 45), qRgb(255, 0, 0))
                   && MediaTest::nearColour(early.pixel(120, 45), qRgb(0, 0, 255));
        });
        ASSERT_FALSE(early.isNull());
        EXPECT_TRUE(MediaTest::nearColour(early.pixel(40, 45), qRgb(255, 0, 0)))
            << "the clip where nothing covers it: " << std::hex << early.pixel(40, 45);
        EXPECT_TRUE(MediaTest::nearColour(early.pixel(120, 45), qRgb(0, 0, 255)))
            << "the picture over the clip: " << std::hex << early.pixel(120, 45);
        EXPECT_TRUE(MediaTest::nearColour(early.pixel(240, 135), qRgb(0, 0, 0))) << "nothing placed there";
        early.save(dir.filePath(QStringLiteral("early.png")));

        // The clip reaches its last second (green) under the picture...
        QImage late;
        InvokerHelper::waitUntil(30000, [&] {
            late = stage.readBack(shot);
            return !late.isNull() && MediaTest::nearColour(late.pixel(40, 45), qRgb(0, 255, 0));
        });
        ASSERT_FALSE(late.isNull());
        EXPECT_TRUE(MediaTest::nearColour(late.pixel(40, 45), qRgb(0, 255, 0)))
            << "the clip's last second: " << std::hex << late.pixel(40, 45);
        EXPECT_TRUE(MediaTest::nearColour(late.pixel(120, 45), qRgb(0, 0, 255))) << "still under the picture";
        if (qEnvironmentVariableIsSet("OV_KEEP_SHOTS")) {
            early.save(qEnvironmentVariable("OV_KEEP_SHOTS") + QStringLiteral("/registry-early.png"));
            late.save(qEnvironmentVariable("OV_KEEP_SHOTS") + QStringLiteral("/registry-late.png"));
        }
        // ...and stops there once: the core reports the end through the
        // binding and the media item, and the progress pack says so.
        InvokerHelper::waitUntil(30000, [&] { return states.contains(PS_PLAY_COMPLETE); });
        ASSERT_TRUE(states.contains(PS_PLAY_COMPLETE)) << "states seen: " << states.size();
        EXPECT_TRUE(states.contains(PS_PLAYING));
        EXPECT_EQ(states.count(PS_PLAY_COMPLETE), 1) << "played once, not looped";
        EXPECT_EQ(clipFile->playState(), int(PS_PLAY_COMPLETE));
        const OvDataPack progress = manager->fileProgressPacks();
        ASSERT_EQ(progress.childCount(), 2);
        EXPECT_EQ(progress.childAt(0).valueText("guid"), clipFile->guid());
        EXPECT_EQ(progress.childAt(0).value("playStatus").toInt(), int(PS_PLAY_COMPLETE));
        EXPECT_GE(progress.childAt(0).value("progress").toLongLong(), 1800) << "at the end of two seconds";
        InvokerHelper::waitUntil(600, [&] { return states.count(PS_PLAYING) > 1; });
        EXPECT_EQ(states.count(PS_PLAYING), 1) << "it does not start again";
        // Well after the end the canvas still shows the last frame.
        const QImage held = stage.readBack(shot);
        ASSERT_FALSE(held.isNull());
        EXPECT_TRUE(MediaTest::nearColour(held.pixel(40, 45), qRgb(0, 255, 0)))
            << "the held last frame: " << std::hex << held.pixel(40, 45);
        EXPECT_TRUE(MediaTest::nearColour(held.pixel(120, 45), qRgb(0, 0, 255))) << "the picture stays over it";

        program->close();
        EXPECT_TRUE(manager->removeProgram(program));
        EXPECT_TRUE(manager->programs().isEmpty());
    }
}

TEST_F(ProgramRegistryCore, ASeekWaitEndsOnTheCoresReportWithoutRunningOtherWork)
{
    QTemporaryDir dir;
    const QString clipPath = MediaTest::ffmpegMake(dir.filePath(QStringLiteral("clip.mp4")),
                                                   {"-f", "lavfi", "-i", "testsrc2=s=160x90:r=25:d=6", "-c:v",
                                                    "libx264", "-pix_fmt", "yuv420p"});
    ASSERT_FALSE(clipPath.isEmpty()) << "ffmpeg failed";
    OvFileMediaItem clip(MT_Video, createGuid(), clipPath);
    ASSERT_TRUE(clip.initialize());
    {
        ProgramTest::CoreStage stage(player, 160, 90);
        ASSERT_NE(stage.target(), nullptr);
        OvProgramItem &program =
            *manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("sought"), {}));
        ASSERT_TRUE(program.createProgCoreObj(player));
        program.open(&stage, true);
        auto layer = program.addLayer(createGuid(), QStringLiteral("clip"), 0);
        OvProgramFileItem *file =
            layer->addFileFromPack(programFilePack(&clip, OvPointRectGeometry::rectAt(0, 0, 160, 90)), nullptr, true);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(program.play(0), S_OK);
        InvokerHelper::waitUntil(20000, [file] { return file->refreshPosition() > 200; });
        ASSERT_GT(file->refreshPosition(), 200) << "the clip plays";

        // Work queued before the seek must not run inside the wait.
        bool otherWorkRan = false;
        QTimer::singleShot(0, [&otherWorkRan] { otherWorkRan = true; });
        for (qint64 position : {3000, 1000}) {
            ASSERT_EQ(program.seek(position, 0), S_OK);
            EXPECT_FALSE(program.isSeeked());
            EXPECT_TRUE(program.waitForCoreSeek(5000)) << "the core's report ends the wait at " << position;
            EXPECT_TRUE(program.isSeeked());
            const qint64 progress = file->refreshPosition();
            EXPECT_GE(progress, position - 100);
            EXPECT_LT(progress, position + 1000);
        }
        EXPECT_FALSE(otherWorkRan);
        EXPECT_TRUE(program.waitForCoreSeek(0)) << "nothing pending";
        QCoreApplication::processEvents();
        EXPECT_TRUE(otherWorkRan);
        program.close();
        EXPECT_TRUE(manager->removeProgram(&program));
    }
}
