// The core replacer on the real player core, just after the operator told a
// paused file to play and sought it: the program's call is still on its way
// to the old core when the file takes a core of its own. The new core goes
// to the position asked and plays, rather than standing paused where the
// old core stood.
#include "../../media/tests/CanvasReadBack.h"
#include "CoreStage.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvProgFileCoreReplacer.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"

#include "interfaces/IOrvaneMedia.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kWaitMs = 30000;
constexpr qint64 kSoughtMs = 6000;

bool waitFor(const std::function<bool()> &condition)
{
    return !InvokerHelper::waitUntil(kWaitMs, condition) || condition();
}

int32_t coreState(const OvProgramFileItem &file)
{
    int32_t state = -1;
    return file.coreObj() && SUCCEEDED(file.coreObj()->GetPlayStatus(&state)) ? state : -1;
}

struct ReplacerOnCoreTest : MediaTest::CoreReadBackTest
{
    void SetUp() override
    {
        MediaTest::CoreReadBackTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clip = colourClip(QStringLiteral("clip.mp4"), "0x00ff00", 10);
        ASSERT_FALSE(clip.isEmpty());
        media = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), clip);
        ASSERT_TRUE(media->initialize());
        stage = std::make_unique<ProgramTest::CoreStage>(player, MediaTest::kCanvasWidth, MediaTest::kCanvasHeight);
        ASSERT_TRUE(stage->isMade());
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("shown"));
        ASSERT_TRUE(program->createProgCoreObj(player));
        program->open(stage.get(), true);
    }
    void TearDown() override
    {
        if (program)
            program->close();
        other.reset();
        program.reset();
        stage.reset();
        media.reset();
        MediaTest::CoreReadBackTest::TearDown();
    }

    QString clip;
    std::unique_ptr<OvFileMediaItem> media;
    std::unique_ptr<ProgramTest::CoreStage> stage;
    std::unique_ptr<OvProgramItem> program;
    std::unique_ptr<OvProgramItem> other;
};

} // namespace

TEST_F(ReplacerOnCoreTest, AFileToldToPlayAndSoughtJustBeforeItTakesItsOwnCorePlaysThereFromThePositionAsked)
{
    auto layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media.get());
    record.position = OvPointRectGeometry::rectAt(0, 0, MediaTest::kCanvasWidth, MediaTest::kCanvasHeight);
    auto made = OvProgramFileKinds::makeFile(record, media.get(), nullptr);
    auto file = std::dynamic_pointer_cast<OvProgramSingleFile>(made);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(program->addProgFile(layer.get(), made, true));
    // Another program shows the same core object: the file qualifies.
    other = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("other"));
    auto otherLayer = other->addLayer(createGuid(), QStringLiteral("layer"), 0);
    auto sharing = std::make_shared<OvProgramSingleFile>(OvProgramSingleFile::newRecord(createGuid(), media.get()),
                                                         media.get(), file->core());
    otherLayer->addFile(sharing);
    ASSERT_TRUE(OvProgFileCoreReplacer::qualifies(file.get()));

    // The program plays, the file is paused on its own and has said so.
    ASSERT_EQ(program->play(0), S_OK);
    ASSERT_TRUE(waitFor([&] { return coreState(*file) == PS_PLAYING; })) << "the file plays first";
    ASSERT_TRUE(SUCCEEDED(program->pauseEx(false, {file.get()}, 0)));
    ASSERT_TRUE(waitFor([&] {
        return coreState(*file) == PS_PAUSED && file->playState() == OvProgramFileItem::Paused;
    })) << "the file stands paused";
    qint64 pausedAt = 0;
    ASSERT_TRUE(file->corePosition(pausedAt));
    ASSERT_LT(pausedAt, kSoughtMs - 1500) << "the file paused well before the position the test seeks";
    IOrvaneRenderObject *old = file->core();

    // Told to seek and play, and at once (no event in between) given a core
    // of its own: the file has not heard of either call's outcome.
    ASSERT_TRUE(SUCCEEDED(file->seekCore(kSoughtMs)));
    ASSERT_TRUE(SUCCEEDED(program->playEx(program->isProgramPlaying(), {file.get()}, 0)));
    EXPECT_EQ(file->pendingPlayState(), OvProgramFileItem::Playing);
    EXPECT_EQ(file->pendingSeekPosition(), kSoughtMs);
    OvProgFileCoreReplacer::packReplace(QList<OvProgramSingleFile *>{file.get()}, program.get());
    ASSERT_NE(file->core(), old) << "the file took a core of its own";
    EXPECT_EQ(sharing->core(), old);

    EXPECT_TRUE(waitFor([&] { return coreState(*file) == PS_PLAYING; }))
        << "the new core plays, as the file was asked; it stands in state " << coreState(*file);
    // The position shows once the new core drew its first frame.
    qint64 at = 0;
    ASSERT_TRUE(waitFor([&] { return file->corePosition(at) && at > 0; }));
    EXPECT_GE(at, kSoughtMs - 500) << "the new core went to the position asked, not to " << pausedAt;
}
