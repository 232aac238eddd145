// Replacing the file of a media item that a playing program shows, on the
// real player core: the program's canvas goes on playing the new file (its
// picture changes colour after its first second), it does not stand still on
// the new file's first frame.
#include "../../media/tests/CanvasReadBack.h"
#include "../../programs/tests/CoreStage.h"
#include "LibraryTestItems.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvFileMediaItem.h"
#include "media/OvMediaGroup.h"
#include "stage/OvPointRectGeometry.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"

#include "safeobject/OvGuid.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ReplaceOnCoreTest : MediaTest::CoreReadBackTest
{
    void SetUp() override
    {
        LibraryTest::useTemporarySettings();
        MediaTest::CoreReadBackTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        stage = std::make_unique<ProgramTest::CoreStage>(player, MediaTest::kCanvasWidth, MediaTest::kCanvasHeight);
        ASSERT_TRUE(stage->isMade());
        manager = std::make_unique<OvMediaLibraryManager>();
        media = new OvMediaGroup(createGuid(), QStringLiteral("media"), 1);
        manager->root()->addChild(media, -1, false);
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("on air"));
        ASSERT_TRUE(program->createProgCoreObj(player));
        program->open(stage.get(), true);
    }
    void TearDown() override
    {
        // The program lets go of its files' cores before the items that made
        // them leave with the library, and the canvas goes last.
        if (program)
            program->close();
        program.reset();
        manager.reset();
        stage.reset();
        MediaTest::CoreReadBackTest::TearDown();
    }

    // The colour at the middle of the canvas, once it is `expected` (the
    // last one read when it never was).
    QRgb waitForColour(QRgb expected)
    {
        const QString shot = dir.filePath(QStringLiteral("canvas.png"));
        QRgb shown = 0;
        InvokerHelper::waitUntil(45000, [&] {
            const QImage picture = stage->readBack(shot);
            if (picture.isNull())
                return false;
            shown = picture.pixel(MediaTest::kCanvasWidth / 2, MediaTest::kCanvasHeight / 2);
            return MediaTest::nearColour(shown, expected);
        });
        return shown;
    }

    std::unique_ptr<ProgramTest::CoreStage> stage;
    std::unique_ptr<OvMediaLibraryManager> manager;
    OvMediaGroup *media = nullptr;
    std::unique_ptr<OvProgramItem> program;
};

} // namespace

TEST_F(ReplaceOnCoreTest, AFilePlayingWhenItsMediaIsReplacedPlaysTheNewFile)
{
    const QString red = colourClip(QStringLiteral("red.mp4"), "0xff0000", 8);
    // Blue for its first second, green after: green on the canvas means the
    // new file plays rather than standing on its first frame.
    const QString blueThenGreen =
        MediaTest::ffmpegMake(dir.filePath(QStringLiteral("blue-green.mp4")),
                              {"-f", "lavfi", "-i",
                               "color=c=0x0000ff:s=160x90:r=25:d=6,"
                               "drawbox=x=0:y=0:w=iw:h=ih:color=0x00ff00:t=fill:enable='gte(t,1)'",
                               "-c:v", "libx264", "-pix_fmt", "yuv420p"});
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blueThenGreen.isEmpty());
    auto shown = std::make_shared<OvFileMediaItem>(MT_Video, createGuid(), red);
    ASSERT_TRUE(shown->initialize());
    ASSERT_TRUE(manager->addItem(media, shown));

    auto layer = program->addLayer(createGuid(), QStringLiteral("layer 1"), 0);
    ASSERT_NE(layer, nullptr);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), shown.get());
    record.position = OvPointRectGeometry::rectAt(0, 0, MediaTest::kCanvasWidth, MediaTest::kCanvasHeight);
    auto file = OvProgramFileKinds::makeFile(record, shown.get(), nullptr);
    ASSERT_NE(file->coreObj(), nullptr);
    ASSERT_TRUE(program->addProgFile(layer.get(), file, true));
    ASSERT_EQ(program->play(0), S_OK);
    QRgb colour = waitForColour(qRgb(255, 0, 0));
    ASSERT_TRUE(MediaTest::nearColour(colour, qRgb(255, 0, 0))) << "the old clip plays: " << std::hex << colour;
    // The first frame shows before the clip runs: on a loaded machine its
    // core may still stand paused on it a while after the program played.
    const auto runs = [&file] {
        int32_t state = 0;
        return SUCCEEDED(file->coreObj()->GetPlayStatus(&state)) && state == PS_PLAYING;
    };
    InvokerHelper::waitUntil(LibraryTest::kWaitMs, runs);
    ASSERT_TRUE(runs()) << "the old clip runs before it is replaced";

    const QString newId = createGuid();
    manager->replaceMedia(shown.get(), blueThenGreen, newId, {});
    ASSERT_NE(manager->itemById(newId), nullptr) << "an item of the new file is made";
    ASSERT_EQ(layer->fileList().size(), 1);
    EXPECT_EQ(layer->fileList().first()->record().resourceid, newId);
    colour = waitForColour(qRgb(0, 255, 0));
    EXPECT_TRUE(MediaTest::nearColour(colour, qRgb(0, 255, 0)))
        << "the new file plays on past its first second: " << std::hex << colour;
}
